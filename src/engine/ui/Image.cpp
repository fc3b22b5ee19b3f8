/*
 * Works out how much of an image is drawn, as a clamped fraction and as a cut rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace sl {

float Image::fill() const { return type == ImageType::Filled ? Mathf::Clamp01(fillAmount) : 1.0f; }

Rect Image::FilledRect(const Rect& full) const {
  float f = fill();
  if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return full;
  Rect r = full;
  if (fillMethod == FillMethod::Horizontal) {
    r.width = full.width * f;
    // Keeps the right edge fixed: x 10, width 100 and fill 0.25 give width 25 at x 85.
    if (fillOrigin == FillOrigin::Right) r.x = full.x + full.width - r.width;
  } else {
    r.height = full.height * f;
    if (fillOrigin == FillOrigin::Top) r.y = full.y + full.height - r.height;
  }
  return r;
}

}  // namespace sl
