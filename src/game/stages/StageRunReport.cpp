/*
 * Copies the stage run's clock, limits and counts into the automation state, reading them from the
 * run and the game manager without changing either.
 */
#include "game/stages/StageRunReport.h"

#include "engine/automation/StateJson.h"
#include "game/core/GameManager.h"
#include "game/stages/StageObject.h"
#include "game/stages/StageProgressManager.h"

namespace sl {

using json = nlohmann::json;

void ReportStageRun(Scene& /*scene*/, json& out) {
  const StageProgressManager* run = StageProgressManager::instance;
  // Without a run the "stageRun" key is left out altogether.
  if (!run) return;
  json r = json::object();
  r["timer"] = StateNumber(run->timer);
  r["currentTimeProgress"] = run->currentTimeProgress;
  // Null tells "no stage yet" apart from a real 0.
  r["durationInSeconds"] = run->currentStage ? json(run->currentStage->durationInSeconds) : json(nullptr);
  r["enemiesMilestone"] = run->currentStage ? json(run->currentStage->enemiesMilestone) : json(nullptr);
  r["myDamage"] = run->myDamage;
  r["myDestruction"] = run->myDestruction;
  r["playerCanFinishTheStage"] = GameManager::instance && GameManager::instance->playerCanFinishTheStage;
  out["stageRun"] = std::move(r);
}

}  // namespace sl
