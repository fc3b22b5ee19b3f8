#pragma once
// The tank's twenty paint schemes, stored in the profile as a 32-bit enumeration.
#include <cstdint>

namespace sl {

enum class COLORTANK : int32_t {
  BLUE = 0,
  RED = 1,
  GREEN = 2,
  YELLOW = 3,
  BLACK = 4,
  WHITE = 5,
  GRAY = 6,
  ARMY_BLUE = 7,
  ARMY_CREAM = 8,
  ARMY_GREEN = 9,
  DIAG1_BLUE = 10,
  DIAG1_GRAY = 11,
  DIAG1_GREEN = 12,
  DIAG1_PINK = 13,
  DIAG1_PURPLE = 14,
  DIAG2_BLUE = 15,
  DIAG2_GRAY = 16,
  DIAG2_GREEN = 17,
  DIAG2_PINK = 18,
  DIAG2_PURPLE = 19,
};

/// The class name the profile file gives the enumeration.
inline constexpr const char* kCOLORTANKClass = "COLORTANK";

}  // namespace sl
