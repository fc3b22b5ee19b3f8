/*
 * Holds a colour as four floats, built from a hex code or a named preset, and blends two of them
 * channel by channel, alpha included.
 */
#pragma once
#include <cstdint>

namespace sl {

/// Linear RGBA in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  /// From 0xRRGGBB, as designers write colours.
  static constexpr Color Hex(uint32_t rgb, float a = 1) {
    // 0xFF8000 gives r = 255 / 255 = 1, g = 128 / 255 = 0.502 and b = 0.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
  }
  // Unlike Mathf::Lerp, t is not clamped: 1.5 overshoots y.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace sl
