#pragma once
// The root of an interface tree, laid out for a portrait reference size and scaled to the screen.
//
// Scale: pixels per canvas unit blend the width ratio and the height ratio in log space,
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight),
// so 0 keeps the reference width across the screen, 1 the reference height, and the default 0.5
// splits the difference on screens taller or wider than 9:16. The canvas always covers the whole
// screen: its size in canvas units is the screen size divided by the scale.
#include "engine/math/Vec.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiSpace.h"

namespace sl {

class Canvas : public UiBehaviour {
 public:
  Canvas() : UiBehaviour(UiPart::Other) {}

  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  /// Canvases with a higher order are drawn later (on top) and hit first.
  int sortingOrder = 0;

  /// Pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  /// The canvas size in canvas units.
  Vec2 size() const;
  /// The space the canvas's children are laid out in: the whole canvas, scaled to pixels.
  UiSpace RootSpace() const;
  /// A screen pixel in canvas units.
  Vec2 ScreenToCanvas(Vec2 pixel) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sl
