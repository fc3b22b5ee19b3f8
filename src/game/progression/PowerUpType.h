#pragma once
// The eight kinds of pickup, each granting one of the tank's power flags for a while.
#include <array>
#include <cstdint>
#include <string_view>

namespace sl {

enum class PowerUpType : int32_t {
  TRIPLE = 0,
  FOLLOW = 1,
  FLAMETHROWER = 2,
  LASER = 3,
  FAST = 4,
  TELEPORT = 5,
  EXPLOSIVE = 6,
  JUMP = 7,
};

inline constexpr int32_t kPowerUpTypeCount = 8;

/// The kinds' names in enumeration order, as the state report spells them.
inline constexpr std::array<std::string_view, kPowerUpTypeCount> kPowerUpTypeNames{
    "TRIPLE", "FOLLOW", "FLAMETHROWER", "LASER", "FAST", "TELEPORT", "EXPLOSIVE", "JUMP"};

/// The name of a kind, or "" for a value outside the enumeration.
inline constexpr std::string_view PowerUpTypeName(PowerUpType t) {
  auto i = static_cast<int32_t>(t);
  return i >= 0 && i < kPowerUpTypeCount ? kPowerUpTypeNames[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace sl
