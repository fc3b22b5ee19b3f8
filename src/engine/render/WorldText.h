#pragma once
// Text placed in the 3D world (the life number on a block), drawn at its object's pose, or turned
// to face the camera when `faceCamera` is set.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAlignment.h"

namespace sl {

class WorldText : public Component {
 public:
  std::string text;
  /// Height of one line in world units, before the object's scale.
  float fontSize = 1;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool faceCamera = true;
  /// The widest the text may be drawn, in world units before the object's scale; a longer text is
  /// drawn smaller to fit, so neighbouring numbers never run into each other. 0: no limit.
  float maxWidth = 0;
  /// The least height of a line on the screen, as a fraction of the screen's shorter side: a far
  /// text is drawn larger than its world size so that it stays readable (before `maxWidth`, which
  /// never shrinks it below this). 0: the world size only.
  float minScreenHeight = 0;
  /// Drawn over a dark copy of itself, a little down and to the right, so that it reads on any
  /// colour behind it.
  bool shadow = false;
  /// The colour's alpha 0 draws nothing (a text kept for reuse without leaving the scene's lists).

  /// The height of a line as drawn, in world units (the object's scale and `minScreenHeight`
  /// applied), where one world unit covers `pixelsPerUnit` pixels of a screen whose shorter side is
  /// `shorterSide` pixels.
  float DrawnLineHeight(float pixelsPerUnit, float shorterSide) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int registryIndex_ = -1;
};

}  // namespace sl
