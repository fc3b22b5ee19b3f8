#pragma once
// enemies/FieldLabels.h: keeps the blocks' numbers readable and apart. Each frame, after the blocks
// have moved, it lays out every shown number of the field on the screen, nearest first:
//  - a number behind a nearer block of its pack (its middle below that block's top edge) is hidden;
//  - far away a number is drawn at least `kLeast` of the screen's shorter side high, larger than
//    its world size; where two numbers of one row would then touch, the row's numbers give up some
//    of that size, down to a floor: `kFarFloor` at the spawner (14 pixels on a 540-pixel-wide
//    phone), falling to `kNearFloor` at the tank, where a number must show rather than wait;
//  - a number that would still overlap one already placed (a nearer row's, or its row neighbour's
//    when even the floor is too wide for the lane) is hidden until its pack comes near enough.
// So no two numbers shown ever overlap, and none is shown smaller than the floor unless its world
// size is. The drawer draws each number at the size chosen here (through its `minScreenHeight`);
// the width of a text is taken from the numbers' font (its digits' advances), a little wider than
// drawn. Under a screen drawn over the field (pause, game over, win) no number shows.
// One per scene (take-last instance); built by scene/EnemiesBuilder.cpp. Hooks: Awake, LateUpdate,
// OnDestroy. Reported through enemies/FieldReport.cpp (`labelShown`, `labelRect`).
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace sl {

class EnemyBlock;
class PackObject;

class FieldLabels : public Component {
 public:
  static FieldLabels* instance;
  /// The least height of a far number, and the floor a crowded row may go down to, as fractions of
  /// the screen's shorter side.
  static constexpr float kLeast = 0.03f;
  static constexpr float kFarFloor = 0.026f;
  static constexpr float kNearFloor = 0.019f;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void Add(PackObject& pack);
  void Remove(PackObject& pack);

  /// Where the number of `block` is drawn this frame, in screen pixels (origin bottom-left); false
  /// while it is not shown.
  bool LabelRect(const EnemyBlock& block, Rect& out) const;

  /// The width of `text` in lines of its height, as the numbers' bold font sets it (with the
  /// shadow beside it): at least as wide as drawn.
  static float WidthInLines(const char* text, size_t length);

 private:
  struct Label {
    EnemyBlock* block;
    int pack, row;
    float depth;
    Vec3 at, up;    // in the world: the number's middle and its up
    float perUnit;  // pixels a world unit covers at its depth
    Vec2 centre;    // on the screen, pixels
    float widthEm;  // the text's width in lines
    float worldPx;  // a line's height at its world size, pixels
    float limitPx;  // the widest it may be drawn, pixels (0: no limit)
    float least;    // the size it is drawn at when far, pixels
    bool shown;
    Rect rect;
  };
  /// The number's rectangle when drawn with `least` as its least height.
  static Rect RectAt(const Label& l, float least);
  void Layout();

  std::vector<PackObject*> packs_;
  std::vector<Label> labels_;
  std::vector<size_t> placed_;
};

}  // namespace sl
