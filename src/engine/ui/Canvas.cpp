/*
 * Derives the canvas scale from the screen's pixel size, and from that scale the canvas size, the
 * safe area and the space children are laid out in. Nothing is cached: each query reads the screen
 * size again, so a resize shows at the next call. The fitted scale and the safe area take their
 * insets from the same helper, so they agree on the room left.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace sl {

SafeInsets Canvas::InsetPixels() const {
  const Input& in = scene().input();
  float shorter = static_cast<float>(std::max(std::min(in.screenWidth(), in.screenHeight()), 0));
  return {safeInsets.left * shorter, safeInsets.bottom * shorter, safeInsets.right * shorter,
          safeInsets.top * shorter};
}

float Canvas::scaleFactor() const {
  const Input& in = scene().input();
  float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  // Scale 1 for an empty screen or reference keeps the divisions by the scale finite.
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  if (scaleMode == CanvasScaleMode::Expand || scaleMode == CanvasScaleMode::ShorterSide) {
    SafeInsets px = InsetPixels();
    float sw = std::max(w - px.left - px.right, 1.0f), sh = std::max(h - px.bottom - px.top, 1.0f);
    const float fit = std::min(sw / referenceResolution.x, sh / referenceResolution.y);
    // A 1920x1080 screen without insets, reference 1080x1920 and minimum width 2000: fit is
    // 0.5625, the other candidate min(1, 0.96), so the scale is 0.96.
    if (scaleMode == CanvasScaleMode::ShorterSide && w > h)
      return std::max(fit, std::min(sh / referenceResolution.x, sw / std::max(landscapeMinWidth, 1.0f)));
    return fit;
  }
  // In log space ratios of 2 and 0.5 blend evenly to 1, not 1.25.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  const Input& in = scene().input();
  float f = scaleFactor();
  return {static_cast<float>(in.screenWidth()) / f, static_cast<float>(in.screenHeight()) / f};
}

Rect Canvas::safeArea() const {
  Vec2 s = size();
  float f = scaleFactor();
  SafeInsets px = InsetPixels();
  float l = px.left / f, b = px.bottom / f;
  return {l, b, std::max(s.x - l - px.right / f, 0.0f), std::max(s.y - b - px.top / f, 0.0f)};
}

UiSpace Canvas::RootSpace() const {
  float f = scaleFactor();
  return {safeArea(), {f, f}, {0, 0}};
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) const { return pixel * (1.0f / scaleFactor()); }

void Canvas::OnEnable() { scene().ui().AddCanvas(*this); }
void Canvas::OnDisable() { scene().ui().RemoveCanvas(*this); }

}  // namespace sl
