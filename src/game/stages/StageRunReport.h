#pragma once
// The stage run's part of the automation state: "stageRun", the clock and the run's counts.
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "stageRun": {timer, currentTimeProgress, durationInSeconds, enemiesMilestone, myDamage,
/// myDestruction, playerCanFinishTheStage}; the stage's numbers are null before a stage is counted.
void ReportStageRun(Scene& scene, nlohmann::json& out);

}  // namespace sl
