#include "engine/util/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace sl::Noise {
namespace {

// A fixed shuffle of 0..255, doubled so that perm[perm[x] + y] never needs a wrap.
constexpr std::array<uint8_t, 512> MakePermutation() {
  std::array<uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  uint32_t state = 0x5EED1234u;
  for (int i = 255; i > 0; --i) {
    state = state * 1664525u + 1013904223u;  // LCG; only the high bits are used
    int j = static_cast<int>((state >> 16) % static_cast<uint32_t>(i + 1));
    uint8_t t = p[static_cast<size_t>(i)];
    p[static_cast<size_t>(i)] = p[static_cast<size_t>(j)];
    p[static_cast<size_t>(j)] = t;
  }
  std::array<uint8_t, 512> out{};
  for (size_t i = 0; i < 512; ++i) out[i] = p[i & 255];
  return out;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Eight unit gradients, 45 degrees apart. With unit gradients the 2D sum stays within
// +-sqrt(1/2), which the final scale maps onto [0, 1].
constexpr float kD = 0.70710678f;
constexpr float kGradX[8] = {1, kD, 0, -kD, -1, -kD, 0, kD};
constexpr float kGradY[8] = {0, kD, 1, kD, 0, -kD, -1, -kD};

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Corner(int xi, int yi, float dx, float dy) {
  size_t row = kPerm[static_cast<size_t>(xi)];
  int g = kPerm[row + static_cast<size_t>(yi)] & 7;
  return kGradX[g] * dx + kGradY[g] * dy;
}

// Brings a coordinate into [0, 256) so that large or negative inputs keep the period and the
// lattice index fits the table.
float Wrap(float v) {
  float w = v - 256.0f * std::floor(v / 256.0f);
  return w >= 256.0f ? 0.0f : w;
}

}  // namespace

float Perlin(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  x = Wrap(x);
  y = Wrap(y);
  float fx0 = std::floor(x), fy0 = std::floor(y);
  int x0 = static_cast<int>(fx0) & 255, y0 = static_cast<int>(fy0) & 255;
  int x1 = (x0 + 1) & 255, y1 = (y0 + 1) & 255;
  float dx = x - fx0, dy = y - fy0;
  float u = Fade(dx), v = Fade(dy);
  float bottom = Mathf::LerpUnclamped(Corner(x0, y0, dx, dy), Corner(x1, y0, dx - 1, dy), u);
  float top = Mathf::LerpUnclamped(Corner(x0, y1, dx, dy - 1), Corner(x1, y1, dx - 1, dy - 1), u);
  float n = Mathf::LerpUnclamped(bottom, top, v);
  return Mathf::Clamp01(0.5f + n * kD);
}

}  // namespace sl::Noise
