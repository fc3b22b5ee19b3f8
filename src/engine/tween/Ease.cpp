/*
 * Computes easing curves as closed formulas without state. The InOut polynomials join two scaled
 * halves at t = 0.5, where both give 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace sl {
namespace {

// Overshoot of the Back curves (about 10 percent).
constexpr float kBack = 1.70158f;
// About 2.595; the larger factor makes up for each half of InOutBack covering only half the
// change.
constexpr float kBackInOut = kBack * 1.525f;

}  // namespace

float Evaluate(Ease ease, float t) {
  // These returns make the ends exact, where the sines and Back formulas could be off by rounding.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using Mathf::kPi;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InBack:
      // Negative early on: t = 0.5 gives 0.25 * (1.351 - 1.702), about -0.088.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float s = 2 * t;
        return s * s * ((kBackInOut + 1) * s - kBackInOut) / 2;
      }
      float s = 2 * t - 2;
      return (s * s * ((kBackInOut + 1) * s + kBackInOut) + 2) / 2;
    }
  }
  // Reached only by a value outside the enumerators, which then acts as Linear.
  return t;
}

}  // namespace sl
