#pragma once
// Cuts the element's corners at 45 degrees; each size is the cut's leg length in canvas units
// (0 keeps the corner square).
#include "engine/ui/UiBehaviour.h"

namespace sl {

class CutCorners : public UiBehaviour {
 public:
  CutCorners() : UiBehaviour(UiPart::CutCorners) {}

  float topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;

  void SetAll(float size) { topLeft = topRight = bottomLeft = bottomRight = size; }
};

}  // namespace sl
