#pragma once
// The power-ups' pieces: the eight pickup templates (pooled, each with its icon as a world sprite),
// the six spawn points at the far end of the lanes, the controller, and on the HUD the power bar
// with the icon of the power in force and the jump control "hud_buttonJump".
#include <array>

#include "game/progression/PowerUpType.h"

namespace sl {

struct Prefab;
struct SceneParts;

/// The pickup templates, in the order of their kinds.
const std::array<const Prefab*, kPowerUpTypeCount>& GetPowerUpTemplates();

/// The world x of each lane and where pickups appear down the track.
struct PowerUpPoses {
  static constexpr float kSpawnZ = 90;
  static constexpr float kSpawnY = 1.2f;
};

/// Needs the tank, the pool, the sounds and the interface built first.
void BuildPowerUps(SceneParts& parts);

}  // namespace sl
