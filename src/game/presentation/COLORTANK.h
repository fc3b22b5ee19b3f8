#pragma once
// The tank's twenty paint schemes, stored in the profile as a 32-bit enumeration.
#include <cstdint>
#include <iterator>
#include <string_view>

#include "engine/storage/ContentReader.h"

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

/// The schemes' names, as content files and the state report spell them.
inline constexpr EnumName<COLORTANK> kCOLORTANKNames[] = {
    {"BLUE", COLORTANK::BLUE},
    {"RED", COLORTANK::RED},
    {"GREEN", COLORTANK::GREEN},
    {"YELLOW", COLORTANK::YELLOW},
    {"BLACK", COLORTANK::BLACK},
    {"WHITE", COLORTANK::WHITE},
    {"GRAY", COLORTANK::GRAY},
    {"ARMY_BLUE", COLORTANK::ARMY_BLUE},
    {"ARMY_CREAM", COLORTANK::ARMY_CREAM},
    {"ARMY_GREEN", COLORTANK::ARMY_GREEN},
    {"DIAG1_BLUE", COLORTANK::DIAG1_BLUE},
    {"DIAG1_GRAY", COLORTANK::DIAG1_GRAY},
    {"DIAG1_GREEN", COLORTANK::DIAG1_GREEN},
    {"DIAG1_PINK", COLORTANK::DIAG1_PINK},
    {"DIAG1_PURPLE", COLORTANK::DIAG1_PURPLE},
    {"DIAG2_BLUE", COLORTANK::DIAG2_BLUE},
    {"DIAG2_GRAY", COLORTANK::DIAG2_GRAY},
    {"DIAG2_GREEN", COLORTANK::DIAG2_GREEN},
    {"DIAG2_PINK", COLORTANK::DIAG2_PINK},
    {"DIAG2_PURPLE", COLORTANK::DIAG2_PURPLE},
};
static_assert(std::size(kCOLORTANKNames) == kCOLORTANKCount);

/// The name of a scheme, or "" for a value outside the enumeration (a hand-edited profile).
inline constexpr std::string_view COLORTANKName(COLORTANK c) { return EnumNameOf(kCOLORTANKNames, c); }

/// The class name the profile file gives the enumeration.
inline constexpr const char* kCOLORTANKClass = "COLORTANK";

}  // namespace sl
