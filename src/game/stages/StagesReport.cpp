/*
 * Copies the live stage records from their buttons into the automation state as a JSON list.
 */
#include "game/stages/StagesReport.h"

#include "engine/scene/Scene.h"
#include "game/stages/StageButton.h"
#include "game/stages/StageSelectManager.h"

namespace sl {

void ReportStages(Scene& scene, nlohmann::json& out) {
  nlohmann::json list = nlohmann::json::array();
  if (const auto* manager = scene.FindObjectOfType<StageSelectManager>()) {
    for (int i = 0; i < manager->recordCount(); ++i) {
      // ButtonAt gives null outside the records, so the loop bound is what allows the direct
      // dereference.
      const StageData& r = manager->ButtonAt(i)->data;
      list.push_back({{"status", StageStatusName(r.status)},
                      {"complete", r.complete},
                      {"noDamage", r.noDamage},
                      {"destroyMeter", r.destroyMeter},
                      {"selected", r.selected}});
    }
  }
  out["stages"] = std::move(list);
}

}  // namespace sl
