/*
 * Works out where an element sits, from its parent's rectangle to screen pixels. LayoutIn uses
 * anchors, pivot and size alone; ChildSpace adds the object's transform as a scale and offset. The
 * screen queries build on the space that the scene's Ui returns for the object.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"

namespace sl {
namespace {

constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void UiRect::SetStretch(Vec2 offsetMin, Vec2 offsetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = offsetMax - offsetMin;
  // Insets (10, 20) and (-30, -40) with a centred pivot give sizeDelta (-40, -60) and position
  // (-10, -10); in a 200 by 100 parent, LayoutIn then yields 160 by 40 at (10, 20).
  anchoredPosition = offsetMin + Mul(sizeDelta, pivot);
}

void UiRect::SetFixed(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

Rect UiRect::LayoutIn(const Rect& parent) const {
  Vec2 aMin = parent.min() + Mul(anchorMin, parent.size());
  Vec2 aMax = parent.min() + Mul(anchorMax, parent.size());
  Vec2 span = aMax - aMin;
  Vec2 size = span + sizeDelta;
  Vec2 pivotAt = aMin + Mul(span, pivot) + anchoredPosition;
  Vec2 lo = pivotAt - Mul(size, pivot);
  return {lo.x, lo.y, size.x, size.y};
}

UiSpace UiRect::ChildSpace(const UiSpace& parent) const {
  Rect r = LayoutIn(parent.layout);
  Vec2 pivotAt = r.min() + Mul(pivot, r.size());
  Vec3 ls = transform().localScale();
  Vec3 lp = transform().localPosition();
  Vec2 s{ls.x, ls.y};
  // Scale about the pivot, then move: q -> q * s + pivot * (1 - s) + localPosition.
  Vec2 own{pivotAt.x * (1 - s.x) + lp.x, pivotAt.y * (1 - s.y) + lp.y};
  return {r, Mul(parent.scale, s), Mul(parent.scale, own) + parent.offset};
}

Rect UiRect::screenRect() const {
  UiSpace own = scene().ui().ChildSpaceOf(&gameObject());
  return own.ToScreen(own.layout);
}

Vec2 UiRect::screenScale() const { return scene().ui().ChildSpaceOf(&gameObject()).scale; }

Rect UiRect::canvasRect() const {
  Rect px = screenRect();
  const Canvas* canvas = scene().ui().CanvasAbove(gameObject());
  // Without a canvas above, the result stays in pixels.
  float f = canvas ? canvas->scaleFactor() : 1.0f;
  return {px.x / f, px.y / f, px.width / f, px.height / f};
}

void UiRect::Awake() {
  scene().ui().RegisterRect(*this);
  // Widgets that woke before this rect existed are picked up here; linking one twice changes
  // nothing, since a filled slot is kept.
  for (const auto& c : gameObject().components())
    if (auto* w = dynamic_cast<UiBehaviour*>(c.get())) Link(*w);
}

void UiRect::OnDestroy() { scene().ui().UnregisterRect(*this); }

}  // namespace sl
