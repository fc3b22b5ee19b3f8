#pragma once
// A viewport that shows part of a larger content element and scrolls it: drag (with inertia after
// the release), the mouse wheel, or ScrollTo. Goes on the viewport object, beside its UiRect (and
// usually an Image, so that drags in the gaps between children land on it); `content` is a child
// whose length a layout group usually fits. Children are clipped to the viewport when drawn and
// when hit, so a button scrolled out of view cannot be pressed.
//
// The scroll view drives the content's pivot (top-left) and its anchors along each scrolled axis;
// the other axis keeps the builder's anchors (a list stretched across the viewport's width).
// Offsets are canvas units from the start (top for vertical, left for horizontal), clamped to
// 0..maxOffset: no overscroll. The UiEventSystem hands drags and wheel turns to the innermost scroll
// view under the pointer that scrolls along the movement, and a press that becomes a drag clicks
// nothing. Motion runs in real time, so lists scroll while the game is paused.
#include "engine/math/Vec.h"
#include "engine/ui/UiBehaviour.h"

namespace sl {

class UiRect;

class ScrollView : public UiBehaviour {
 public:
  ScrollView() : UiBehaviour(UiPart::ScrollView) {}

  UiRect* content = nullptr;
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  /// Fraction of the velocity kept after one second of coasting.
  float decelerationRate = 0.135f;
  /// Canvas units per wheel notch.
  float scrollSensitivity = 120;
  /// Canvas units the pointer must travel along a scrolled axis before a press becomes a drag.
  float dragThreshold = 20;
  /// Clip children to the viewport (draw and hits).
  bool clipContent = true;

  /// Canvas units scrolled from the start; x to the right, y down the content.
  Vec2 offset() const { return offset_; }
  /// The largest offset on each axis: content size less viewport size, at least 0.
  Vec2 maxOffset() const;
  /// Scrolls to `offset`, clamped; stops any coasting.
  void SetOffset(Vec2 offset);
  /// 0 at the start, 1 at the end of each axis (0 when the content fits).
  Vec2 normalizedPosition() const;
  /// Canvas units a second, while coasting.
  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  /// Scrolls the least that brings `child` (an element inside the content) wholly into view, with
  /// `margin` canvas units to spare where the viewport allows; the child lying further than the
  /// viewport is long shows its start. Stops coasting. Runs the layout first.
  void ScrollTo(const UiRect& child, float margin = 0);

  // Driven by the UiEventSystem (and tests). Positions are screen pixels.
  /// Whether a press at `from` now at `to` has moved far enough along a scrolled axis to drag.
  bool WantsDrag(Vec2 from, Vec2 to) const;
  void BeginDrag(Vec2 pointer);
  void Drag(Vec2 pointer);
  void EndDrag();
  void Wheel(Vec2 notches);

  void Update() override;
  void OnDisable() override;

 private:
  /// Viewport and content sizes in canvas units.
  Vec2 ViewportSize() const;
  Vec2 ContentSize() const;
  float PixelsPerUnit() const;
  Vec2 Clamp(Vec2 offset) const;
  /// Writes the offset into the content's rectangle.
  void ApplyOffset();

  Vec2 offset_;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 dragPointer_;  // where the drag began, pixels
  Vec2 dragOffset_;   // offset when it began
  Vec2 lastOffset_;   // offset at the previous drag step, for the release velocity
};

}  // namespace sl
