/*
 * Decodes a PNG into packed 8-bit RGB rows and measures it for the screen tests. Load fills the
 * pixels once; the area measures read them through At, so they share its clamping and 0..1 scale,
 * while DistinctColours walks the raw bytes.
 */
#include "platform/PngImage.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <set>

namespace sl::test {

PngImage PngImage::Load(const std::string& path) {
  PngImage img;
  int n = 0;
  // The final 3 makes the decoder deliver RGB whatever the file holds; n receives the file's own
  // channel count.
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 3);
  // A fresh image keeps width at 0, so empty() reports the failed load.
  if (!data) return PngImage{};
  img.rgb.assign(data, data + static_cast<size_t>(img.width * img.height * 3));
  stbi_image_free(data);
  return img;
}

Color PngImage::At(int x, int y) const {
  // Coordinates outside the picture take the nearest edge pixel; the picture must not be empty.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

Color PngImage::Mean(float fx0, float fy0, float fx1, float fy1) const {
  // The end is exclusive and at least one past the start, so n is never 0: at width 100, 0.25 to
  // 0.5 covers columns 25 to 49, and 0.5 to 0.5 still covers column 50.
  int x0 = static_cast<int>(fx0 * width), x1 = std::max(x0 + 1, static_cast<int>(fx1 * width));
  int y0 = static_cast<int>(fy0 * height), y1 = std::max(y0 + 1, static_cast<int>(fy1 * height));
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color c = At(x, y);
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

float PngImage::BrightFraction(float fx0, float fy0, float fx1, float fy1, float luma) const {
  int x0 = static_cast<int>(fx0 * width), x1 = std::max(x0 + 1, static_cast<int>(fx1 * width));
  int y0 = static_cast<int>(fy0 * height), y1 = std::max(y0 + 1, static_cast<int>(fy1 * height));
  int bright = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color c = At(x, y);
      // Rec. 709 weights, applied to the stored values without linearising: pure green scores
      // 0.7152.
      if (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > luma) ++bright;
      ++n;
    }
  return n ? static_cast<float>(bright) / static_cast<float>(n) : 0;
}

float PngImage::NearFraction(float fx0, float fy0, float fx1, float fy1, Color colour,
                             float tolerance) const {
  int x0 = static_cast<int>(fx0 * width), x1 = std::max(x0 + 1, static_cast<int>(fx1 * width));
  int y0 = static_cast<int>(fy0 * height), y1 = std::max(y0 + 1, static_cast<int>(fy1 * height));
  int near = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color c = At(x, y);
      // All three channels must match; a difference equal to the tolerance counts.
      if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
          std::abs(c.b - colour.b) <= tolerance)
        ++near;
      ++n;
    }
  return n ? static_cast<float>(near) / static_cast<float>(n) : 0;
}

int PngImage::DistinctColours() const {
  std::set<int> seen;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    seen.insert((rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4));
  return static_cast<int>(seen.size());
}

}  // namespace sl::test
