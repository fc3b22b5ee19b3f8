#pragma once
// The tank's part of the automation state: "tank".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "tank": pose and lane, the roll, jump and blink flags, hit state, shield and the power flags.
/// Nothing without a tank tagged "Player".
void ReportTank(Scene& scene, nlohmann::json& out);

}  // namespace sl
