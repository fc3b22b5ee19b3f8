#pragma once
// Reading screenshots back in tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace sl::test {

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // rows from the top

  static PngImage Load(const std::string& path);
  bool empty() const { return width == 0; }
  /// Pixel at (x, y) with y counted from the top, as a person reads the picture.
  Color At(int x, int y) const;
  /// Mean colour of a rectangle given as fractions of the picture (0..1, from the top-left).
  Color Mean(float fx0, float fy0, float fx1, float fy1) const;
  /// Fraction of pixels in the rectangle brighter than `luma` (0..1).
  float BrightFraction(float fx0, float fy0, float fx1, float fy1, float luma) const;
  /// Fraction of pixels in the rectangle within `tolerance` (per channel, 0..1) of `colour`.
  float NearFraction(float fx0, float fy0, float fx1, float fy1, Color colour, float tolerance) const;
  /// Number of distinct colours (quantised to 4 bits a channel) in the whole picture.
  int DistinctColours() const;
};

}  // namespace sl::test
