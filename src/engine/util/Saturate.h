#pragma once
// 32-bit counts that stop at the type's limits instead of wrapping: a save file may carry any
// value, and a sum over it must not turn a large count into a negative one.
#include <cstdint>
#include <limits>

namespace sl {

/// `v` clamped into int32.
constexpr int32_t SaturateToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

/// a + b kept inside int32.
constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
  // b is at most 2^63 - 1 in size and a at most 2^31: the sum of an int32 and an int32-sized b cannot
  // overflow int64; a larger b is clamped first.
  if (b > std::numeric_limits<int32_t>::max() - int64_t{std::numeric_limits<int32_t>::min()})
    return std::numeric_limits<int32_t>::max();
  if (b < std::numeric_limits<int32_t>::min() - int64_t{std::numeric_limits<int32_t>::max()})
    return std::numeric_limits<int32_t>::min();
  return SaturateToInt32(int64_t{a} + b);
}

}  // namespace sl
