#pragma once
// The endless mode's part of the automation state: "endless".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "endless": {active, finished, score, best, time, difficulty, blocksDestroyed, continued, newBest}.
void ReportEndless(Scene& scene, nlohmann::json& out);

}  // namespace sl
