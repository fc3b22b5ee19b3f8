/*
 * Keeps a scroll offset and turns it into the content's anchored position. Drags, wheel turns,
 * ScrollTo and coasting in Update all change offset_ and end in ApplyOffset, which clamps it and
 * moves the content. Pointer input arrives in screen pixels and is divided by the viewport's
 * child-space scale to get canvas units. A drag runs BeginDrag, Drag, EndDrag; the velocity it
 * leaves behind is what Update coasts on.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace sl {
namespace {

// Coasting below this speed (canvas units a second) stops.
constexpr float kMinSpeed = 1;

}  // namespace

Vec2 ScrollView::ViewportSize() const { return scene().ui().ChildSpaceOf(&gameObject()).layout.size(); }

Vec2 ScrollView::ContentSize() const {
  if (!content) return {0, 0};
  return content->LayoutIn(scene().ui().ChildSpaceOf(&gameObject()).layout).size();
}

float ScrollView::PixelsPerUnit() const {
  Vec2 s = scene().ui().ChildSpaceOf(&gameObject()).scale;
  float p = vertical ? s.y : s.x;
  return std::abs(p) > 1e-6f ? std::abs(p) : 1.0f;
}

// Content 1000 long in a viewport of 600 gives 400. An axis that does not scroll gives 0, so Clamp
// pins its offset there.
Vec2 ScrollView::maxOffset() const {
  Vec2 d = ContentSize() - ViewportSize();
  return {horizontal ? std::max(0.0f, d.x) : 0.0f, vertical ? std::max(0.0f, d.y) : 0.0f};
}

Vec2 ScrollView::Clamp(Vec2 o) const {
  Vec2 m = maxOffset();
  return {std::clamp(o.x, 0.0f, m.x), std::clamp(o.y, 0.0f, m.y)};
}

Vec2 ScrollView::normalizedPosition() const {
  Vec2 m = maxOffset();
  return {m.x > 0 ? offset_.x / m.x : 0.0f, m.y > 0 ? offset_.y / m.y : 0.0f};
}

void ScrollView::ApplyOffset() {
  if (!content) return;
  // Clamping on every call pulls the offset back when the content shrinks or the viewport grows.
  offset_ = Clamp(offset_);
  if (vertical) {
    content->pivot.y = 1;
    content->anchorMin.y = content->anchorMax.y = 1;
    // With y up and the content hung from its top edge, a positive offset lifts it and reveals
    // what lies below. Along x the sign flips, since the content must move left.
    content->anchoredPosition.y = offset_.y;
  }
  if (horizontal) {
    content->pivot.x = 0;
    content->anchorMin.x = content->anchorMax.x = 0;
    content->anchoredPosition.x = -offset_.x;
  }
}

void ScrollView::SetOffset(Vec2 o) {
  velocity_ = {0, 0};
  offset_ = o;
  ApplyOffset();
}

void ScrollView::ScrollTo(const UiRect& child, float margin) {
  scene().ui().UpdateLayout();
  // The child is measured where offset_ puts the content, so the distances found below can be
  // added straight to offset_.
  ApplyOffset();
  const UiRect* view = scene().ui().RectOf(gameObject());
  if (!view) return;
  Rect v = view->screenRect(), c = child.screenRect();
  Vec2 s = scene().ui().ChildSpaceOf(&gameObject()).scale;
  Vec2 size = ViewportSize();
  // One axis: `start`/`end` of the child measured from the viewport's start, along the scroll.
  auto bring = [margin](float start, float end, float length) {
    // The margin is cut to half the spare length so that both sides fit. With length 600, margin
    // 20 and a child from 700 to 800, the margin stays 20 and the result is 800 + 20 - 600 = 220.
    float m = std::clamp(margin, 0.0f, std::max(0.0f, (length - (end - start)) * 0.5f));
    if (end - start > length) return start;  // longer than the view: show its start
    if (start - m < 0) return start - m;
    if (end + m > length) return end + m - length;
    return 0.0f;
  };
  Vec2 o = offset_;
  if (vertical && std::abs(s.y) > 1e-6f) {
    // Screen y grows upwards but the offset grows downwards, so distances are taken from the
    // viewport's top edge.
    float top = v.y + v.height;
    o.y += bring((top - (c.y + c.height)) / std::abs(s.y), (top - c.y) / std::abs(s.y), size.y);
  }
  if (horizontal && std::abs(s.x) > 1e-6f)
    o.x += bring((c.x - v.x) / std::abs(s.x), (c.x + c.width - v.x) / std::abs(s.x), size.x);
  SetOffset(o);
}

bool ScrollView::WantsDrag(Vec2 from, Vec2 to) const {
  if (!isActiveAndEnabled() || !content) return false;
  // The threshold is in canvas units: at scale 2, a dragThreshold of 20 takes more than 40 pixels
  // of travel.
  Vec2 s = scene().ui().ChildSpaceOf(&gameObject()).scale;
  float dx = std::abs(to.x - from.x) / std::max(std::abs(s.x), 1e-6f);
  float dy = std::abs(to.y - from.y) / std::max(std::abs(s.y), 1e-6f);
  return (vertical && dy > dragThreshold) || (horizontal && dx > dragThreshold);
}

void ScrollView::BeginDrag(Vec2 pointer) {
  dragging_ = true;
  dragPointer_ = pointer;
  dragOffset_ = lastOffset_ = offset_;
  // Pressing on a coasting list stops it dead.
  velocity_ = {0, 0};
}

void ScrollView::Drag(Vec2 pointer) {
  if (!dragging_) return;
  Vec2 s = scene().ui().ChildSpaceOf(&gameObject()).scale;
  Vec2 d = pointer - dragPointer_;
  // Measured from the offset at the start of the drag, not from the last step, so clamping at an
  // end builds up no error. From offset 100 at scale 2, moving 60 pixels up gives 130.
  Vec2 o = dragOffset_;
  // The content follows the finger: up the screen is further down the content, right is back.
  if (vertical) o.y += d.y / std::max(std::abs(s.y), 1e-6f);
  if (horizontal) o.x -= d.x / std::max(std::abs(s.x), 1e-6f);
  offset_ = o;
  ApplyOffset();
  float dt = scene().time().unscaledDeltaTime();
  if (dt > 0) {
    // Smoothed over the last frames, so the release speed is the recent motion, and a finger that
    // stops before lifting leaves little to coast with.
    Vec2 now{(offset_.x - lastOffset_.x) / dt, (offset_.y - lastOffset_.y) / dt};
    velocity_ = {velocity_.x * 0.5f + now.x * 0.5f, velocity_.y * 0.5f + now.y * 0.5f};
  }
  lastOffset_ = offset_;
}

void ScrollView::EndDrag() {
  dragging_ = false;
  // With inertia the velocity is kept, and Update starts coasting once dragging_ is false.
  if (!inertia) velocity_ = {0, 0};
}

void ScrollView::Wheel(Vec2 notches) {
  Vec2 o = offset_;
  if (vertical)
    o.y -= notches.y * scrollSensitivity;
  else if (horizontal)
    o.x -= notches.y * scrollSensitivity;  // a plain wheel scrolls a row too
  if (horizontal) o.x += notches.x * scrollSensitivity;
  SetOffset(o);
}

void ScrollView::Update() {
  if (!dragging_ && inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    float dt = scene().time().unscaledDeltaTime();
    offset_ = offset_ + Vec2{velocity_.x * dt, velocity_.y * dt};
    // Compared before ApplyOffset overwrites offset_ with its clamped value; afterwards the
    // overshoot could no longer be seen.
    Vec2 clamped = Clamp(offset_);
    // Raising the rate to the power dt makes the decay independent of frame rate: two steps of
    // half a second keep as much as one of a whole second.
    float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    velocity_ = {velocity_.x * keep, velocity_.y * keep};
    // Reaching an end stops the motion along that axis.
    if (clamped.x != offset_.x) velocity_.x = 0;
    if (clamped.y != offset_.y) velocity_.y = 0;
    if (std::hypot(velocity_.x, velocity_.y) < kMinSpeed) velocity_ = {0, 0};
  }
  // Runs even at rest, so the content follows later changes of its size or the viewport's.
  ApplyOffset();
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

}  // namespace sl
