#pragma once
#include <algorithm>
#include <cmath>

namespace sl::Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
/// Rounds to the nearest integer, halves to even, as the game's designers expect of lane snapping.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace sl::Mathf
