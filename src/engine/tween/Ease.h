#pragma once
// Easing curves: map a tween's progress in [0, 1] to the share of the change applied.
// Every curve starts at 0 and ends at 1; the Back curves overshoot in between.

namespace sl {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

/// The share of the change at progress `t` (clamped to [0, 1]); exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace sl
