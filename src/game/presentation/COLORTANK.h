#pragma once
// The tank's twenty paint schemes, stored in the profile as a 32-bit enumeration.
#include <array>
#include <cstdint>
#include <string_view>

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

/// Number of schemes; every value below it is a scheme.
inline constexpr int32_t kCOLORTANKCount = 20;

/// The schemes' names in enumeration order, as content files and the state report spell them.
inline constexpr std::array<std::string_view, kCOLORTANKCount> kCOLORTANKNames{
    "BLUE",         "RED",        "GREEN",      "YELLOW",      "BLACK",      "WHITE",       "GRAY",
    "ARMY_BLUE",    "ARMY_CREAM", "ARMY_GREEN", "DIAG1_BLUE",  "DIAG1_GRAY", "DIAG1_GREEN", "DIAG1_PINK",
    "DIAG1_PURPLE", "DIAG2_BLUE", "DIAG2_GRAY", "DIAG2_GREEN", "DIAG2_PINK", "DIAG2_PURPLE"};

/// The name of a scheme, or "" for a value outside the enumeration (a hand-edited profile).
inline constexpr std::string_view COLORTANKName(COLORTANK c) {
  auto i = static_cast<int32_t>(c);
  return i >= 0 && i < kCOLORTANKCount ? kCOLORTANKNames[static_cast<size_t>(i)] : std::string_view{};
}

/// The class name the profile file gives the enumeration.
inline constexpr const char* kCOLORTANKClass = "COLORTANK";

}  // namespace sl
