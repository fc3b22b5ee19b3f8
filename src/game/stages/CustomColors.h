#pragma once
// stages/CustomColors.h: the looks of a stage button, one background gradient per status and the
// colour of a complete stage's title, check mark and stars. A plain value set by the scene builder.
#include "engine/math/Color.h"
#include "engine/ui/Gradient.h"

namespace sl {

/// The colours of a two-colour gradient effect, copied into a button's own gradient to restyle it.
struct BackgroundGradient {
  Color color1 = Color::White();
  Color color2 = Color::White();
  GradientDirection direction = GradientDirection::Vertical;

  void ApplyTo(Gradient& target) const {
    target.color1 = color1;
    target.color2 = color2;
    target.direction = direction;
  }
};

struct CustomColors {
  BackgroundGradient normalGradient;
  BackgroundGradient completedGradient;
  BackgroundGradient inactiveGradient;
  Color completedColor = Color::White();
};

}  // namespace sl
