#pragma once
// The eight kinds of pickup, each granting one of the tank's power flags for a while; what each
// one is lives in PowerUpKinds.h.
#include <cstdint>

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

}  // namespace sl
