#pragma once
// One shown interface graphic, in drawing order, with everything the front end needs to draw it.
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"

namespace sl {

class SceneObject;
class UiRect;
class Image;
class TextLabel;
class Gradient;
class Shadow;
class Outline;
class CutCorners;

struct UiDrawItem {
  const SceneObject* object = nullptr;
  const UiRect* rect = nullptr;
  /// Screen pixels, origin bottom-left, every transform of the chain applied.
  Rect screenRect;
  /// Pixels per canvas unit along x and y: multiply font sizes, outline distances and corner
  /// cuts (given in canvas units) by it.
  Vec2 scale{1, 1};
  /// Product of the CanvasGroup and fade alphas above and on this element; multiply into every
  /// colour drawn for it (graphic, gradient, shadow, outline).
  float alpha = 1;
  /// Button state tint (white when the element is no button); multiply into the graphic colour.
  Color tint = Color::White();
  // Exactly one of image / text is set. Effects are set only when present and enabled.
  const Image* image = nullptr;
  const TextLabel* text = nullptr;
  const Gradient* gradient = nullptr;
  const Shadow* shadow = nullptr;
  const Outline* outline = nullptr;
  const CutCorners* cutCorners = nullptr;
  /// Set under a scroll view: draw only inside `clip` (screen pixels), the intersection of the
  /// viewports above the element.
  bool clipped = false;
  Rect clip;
  /// The sorting order of the canvas the element belongs to.
  int canvasOrder = 0;
};

}  // namespace sl
