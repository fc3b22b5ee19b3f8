/*
 * Copies the current endless run into the automation JSON under "endless". Without a run instance
 * the key is left out; time and difficulty pass through StateNumber, while the other values are
 * stored directly.
 */
#include "game/endless/EndlessReport.h"

#include "engine/automation/StateJson.h"
#include "game/endless/EndlessRun.h"

namespace sl {

void ReportEndless(Scene& /*scene*/, nlohmann::json& out) {
  const EndlessRun* run = EndlessRun::instance;
  if (!run) return;
  nlohmann::json r = nlohmann::json::object();
  r["active"] = run->active;
  r["finished"] = run->finished;
  r["score"] = run->score;
  r["best"] = run->best();
  r["time"] = StateNumber(run->seconds);
  r["difficulty"] = StateNumber(run->difficulty());
  r["blocksDestroyed"] = run->blocksDestroyed;
  r["continued"] = run->continued;
  r["newBest"] = run->newBest;
  out["endless"] = std::move(r);
}

}  // namespace sl
