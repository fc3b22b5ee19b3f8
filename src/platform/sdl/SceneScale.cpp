#include "platform/sdl/SceneScale.h"

#include <algorithm>
#include <cmath>

namespace sl::sdl {

namespace {
// Frames slower than the budget by this much step down; the new scale aims under this share of it.
constexpr double kSlow = 1.1, kAimDown = 0.85;
// Steps up only when the next step's frames, by the area, would still be under this share.
constexpr double kAimUp = 0.75;
float Quantise(float s, float lowest) {
  return std::clamp(std::floor(s / SceneScale::kStep + 1e-4f) * SceneScale::kStep, lowest, 1.0f);
}
}  // namespace

float SceneScale::Floor(int width, int height) {
  const int side = std::max(1, std::min(width, height));
  // The next step up from the share that keeps kMinSide pixels.
  const float share = static_cast<float>(kMinSide) / static_cast<float>(side);
  return std::clamp(std::ceil(share / kStep - 1e-4f) * kStep, kMin, 1.0f);
}

void SceneScale::SetScreen(int width, int height) {
  if (!automatic_) return;
  floor_ = Floor(width, height);
  scale_ = std::max(scale_, floor_);
}

SceneScale SceneScale::Fixed(float scale) {
  SceneScale s;
  s.automatic_ = false;
  s.scale_ = std::clamp(scale, kMin, 1.0f);
  return s;
}

void SceneScale::AddFrame(double ms) {
  if (!automatic_) return;
  window_.push_back(ms);
  if (static_cast<int>(window_.size()) < kWindow) return;
  // The median: a single hitch (a stall, a swap that waited) does not move it.
  std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
  const double median = window_[kWindow / 2];
  window_.clear();
  if (!warm_) {
    warm_ = true;
    return;
  }
  float next = scale_;
  if (median > kBudgetMs * kSlow) {
    next = Quantise(scale_ * static_cast<float>(std::sqrt(kAimDown * kBudgetMs / median)), floor_);
  } else if (scale_ < 1) {
    const float up = std::min(1.0f, scale_ + kStep);
    const double ratio = static_cast<double>(up) / scale_;
    if (median * ratio * ratio < kAimUp * kBudgetMs) next = up;
  }
  if (next != scale_) {
    scale_ = next;
    warm_ = false;  // the frames in flight were drawn at the old scale
  }
}

}  // namespace sl::sdl
