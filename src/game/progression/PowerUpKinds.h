#pragma once
// Every kind of power-up in one row: the controller grants its flag, the reports name it, the
// builder makes its pickup and the bot reads it from the state. A new kind is one row here (and
// its value in PowerUpType) plus what its flag does to the tank.
#include <array>
#include <string_view>

#include "engine/math/Color.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/PowerUpType.h"

namespace sl {

struct PowerUpKind {
  PowerUpType type;
  std::string_view name;       // as the state report and the pickup template spell it
  bool PlayerMovement::*flag;  // the tank's flag that is set while the power is in force
  std::string_view flagName;   // that flag as the tank's report names it
  std::string_view icon;       // content/svg, without ".svg"
  Color color;                 // of the icon and the pickup's pad
};

/// In the order of PowerUpType.
inline constexpr std::array<PowerUpKind, kPowerUpTypeCount> kPowerUpKinds{{
    {PowerUpType::TRIPLE, "TRIPLE", &PlayerMovement::isTripleBullet, "isTripleBullet", "power_triple",
     Color::Hex(0x7dff6a)},
    {PowerUpType::FOLLOW, "FOLLOW", &PlayerMovement::isFollow, "isFollow", "power_follow",
     Color::Hex(0xff4af0)},
    {PowerUpType::FLAMETHROWER, "FLAMETHROWER", &PlayerMovement::isFlamethrower, "isFlamethrower",
     "power_flamethrower", Color::Hex(0xff7a2f)},
    {PowerUpType::LASER, "LASER", &PlayerMovement::isLaser, "isLaser", "power_laser", Color::Hex(0xff2bd6)},
    {PowerUpType::FAST, "FAST", &PlayerMovement::isFastBullet, "isFastBullet", "power_fast",
     Color::Hex(0x4af2ff)},
    {PowerUpType::TELEPORT, "TELEPORT", &PlayerMovement::isTeleport, "isTeleport", "power_teleport",
     Color::Hex(0x9d7bff)},
    {PowerUpType::EXPLOSIVE, "EXPLOSIVE", &PlayerMovement::isExplosive, "isExplosive", "power_explosive",
     Color::Hex(0xffb02e)},
    {PowerUpType::JUMP, "JUMP", &PlayerMovement::isJump, "isJump", "power_jump", Color::Hex(0xfff35a)},
}};

constexpr bool PowerUpKindsInOrder() {
  for (size_t i = 0; i < kPowerUpKinds.size(); ++i)
    if (static_cast<size_t>(kPowerUpKinds[i].type) != i) return false;
  return true;
}
static_assert(PowerUpKindsInOrder(), "kPowerUpKinds is indexed by PowerUpType");

/// The row of a kind, or null for a value outside the enumeration.
constexpr const PowerUpKind* FindPowerUpKind(PowerUpType t) {
  const auto i = static_cast<size_t>(t);
  return i < kPowerUpKinds.size() ? &kPowerUpKinds[i] : nullptr;
}
/// The row of the kind spelt `name`, or null.
constexpr const PowerUpKind* FindPowerUpKind(std::string_view name) {
  for (const PowerUpKind& k : kPowerUpKinds)
    if (k.name == name) return &k;
  return nullptr;
}
/// The row of a kind of the enumeration.
constexpr const PowerUpKind& PowerUpKindOf(PowerUpType t) { return kPowerUpKinds[static_cast<size_t>(t)]; }

/// The name of a kind, or "" for a value outside the enumeration.
constexpr std::string_view PowerUpTypeName(PowerUpType t) {
  const PowerUpKind* k = FindPowerUpKind(t);
  return k ? k->name : std::string_view{};
}

}  // namespace sl
