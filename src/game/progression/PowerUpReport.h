#pragma once
// The power-ups' part of the automation state: "powerUps".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "powerUps": {pickups (on the track, in drop order: type, x, z), power (the kind in force by the
/// tank's flags, or null), timeLeft (seconds of the bar's clock, 0 when none runs), startUse,
/// timer, spawnInterval, fill, barShown, jumpShown}.
void ReportPowerUps(Scene& scene, nlohmann::json& out);

}  // namespace sl
