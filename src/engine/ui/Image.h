#pragma once
// A rectangle filled with a sprite (or plain colour when `sprite` is empty), optionally cut to a
// fill amount, as bars and gauges are.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace sl {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where the fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 all four.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
 public:
  Image() : Graphic(GraphicKind::Image) {}

  /// Sprite name the front end looks up; empty draws a plain rectangle in `color`.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  /// Fraction shown when `type` is Filled; read through fill(), which clamps to [0, 1].
  float fillAmount = 1;
  /// Radial fills sweep clockwise from the origin when set.
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// The fill actually drawn: `fillAmount` clamped to [0, 1], or 1 when the image is not Filled.
  float fill() const;
  /// For horizontal and vertical fills, the part of `full` that is drawn; otherwise `full`.
  Rect FilledRect(const Rect& full) const;
};

}  // namespace sl
