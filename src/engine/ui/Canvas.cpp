#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace sl {

float Canvas::scaleFactor() const {
  const Input& in = scene().input();
  float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  const Input& in = scene().input();
  float f = scaleFactor();
  return {static_cast<float>(in.screenWidth()) / f, static_cast<float>(in.screenHeight()) / f};
}

UiSpace Canvas::RootSpace() const {
  Vec2 s = size();
  float f = scaleFactor();
  return {Rect{0, 0, s.x, s.y}, {f, f}, {0, 0}};
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) const { return pixel * (1.0f / scaleFactor()); }

void Canvas::OnEnable() { scene().ui().AddCanvas(*this); }
void Canvas::OnDisable() { scene().ui().RemoveCanvas(*this); }

}  // namespace sl
