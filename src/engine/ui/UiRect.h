#pragma once
// The rectangle of an interface element, laid out inside its parent element's rectangle.
//
// Layout (canvas units, y up): the anchors pick a sub-rectangle of the parent by fractions
// (anchorMin..anchorMax); the element's size is that sub-rectangle's size plus `sizeDelta`; its
// pivot (fractions of its own size) sits at the anchors' pivot-weighted point plus
// `anchoredPosition`. Equal anchors give a fixed-size element; anchors 0..1 stretch it.
// The object's transform then applies on top: localPosition (x, y) moves the element in canvas
// units and localScale (x, y) scales it about its pivot, children included, so position and scale
// tweens work on interface elements. Rotation is not applied to interface elements.
// Parent chain: the nearest ancestor with a UiRect is the parent; objects without one in between
// pass their parent's space through. An object with a Canvas is a root: its space is the canvas.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSpace.h"

namespace sl {

class UiBehaviour;
class Graphic;
class Button;
class CanvasGroup;
class Animator;
class Gradient;
class Shadow;
class Outline;
class CutCorners;
class Canvas;
class ScrollView;

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  /// Stretches over the parent with the given insets (left/bottom in `offsetMin`, right/top as
  /// negative or positive values in `offsetMax`, as in anchored layouts).
  void SetStretch(Vec2 offsetMin = {0, 0}, Vec2 offsetMax = {0, 0});
  /// Fixed size at one anchor point of the parent (anchor and pivot both at `anchor`).
  void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {0, 0});

  /// This element's rectangle within a parent space (canvas units, before transforms).
  Rect LayoutIn(const Rect& parent) const;
  /// The space children of this element are laid out in, given the parent's space.
  UiSpace ChildSpace(const UiSpace& parent) const;

  /// The rectangle in screen pixels (origin bottom-left), from the whole parent chain.
  Rect screenRect() const;
  /// The rectangle in canvas units with every transform in the chain applied.
  Rect canvasRect() const;
  /// Pixels per canvas unit along x and y at this element (canvas scale times transform scales).
  Vec2 screenScale() const;

  // Widgets on the same object, linked at their Awake (null when absent).
  Graphic* graphic() const { return graphic_; }
  Button* button() const { return button_; }
  CanvasGroup* canvasGroup() const { return canvasGroup_; }
  Animator* animator() const { return animator_; }
  Gradient* gradient() const { return gradient_; }
  Shadow* shadow() const { return shadow_; }
  Outline* outline() const { return outline_; }
  CutCorners* cutCorners() const { return cutCorners_; }
  ScrollView* scrollView() const { return scrollView_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class UiBehaviour;
  void Link(UiBehaviour& widget);

  Graphic* graphic_ = nullptr;
  Button* button_ = nullptr;
  CanvasGroup* canvasGroup_ = nullptr;
  Animator* animator_ = nullptr;
  Gradient* gradient_ = nullptr;
  Shadow* shadow_ = nullptr;
  Outline* outline_ = nullptr;
  CutCorners* cutCorners_ = nullptr;
  ScrollView* scrollView_ = nullptr;
};

}  // namespace sl
