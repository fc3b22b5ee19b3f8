#pragma once
// A two-colour gradient over the element's graphic, multiplied with the graphic's own colour.
#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace sl {

/// Vertical runs from color1 at the top to color2 at the bottom; Horizontal from left to right.
enum class GradientDirection { Vertical, Horizontal };

class Gradient : public UiBehaviour {
 public:
  Gradient() : UiBehaviour(UiPart::Gradient) {}

  Color color1 = Color::White();
  Color color2 = Color::Black();
  GradientDirection direction = GradientDirection::Vertical;

  /// Takes the look of another gradient (colours and direction), as restyling copies presets.
  void CopyFrom(const Gradient& other) {
    color1 = other.color1;
    color2 = other.color2;
    direction = other.direction;
  }
};

}  // namespace sl
