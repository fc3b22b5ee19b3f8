#include "game/stages/StagesReport.h"

#include "engine/scene/Scene.h"
#include "game/stages/StageButton.h"
#include "game/stages/StageSelectManager.h"

namespace sl {
namespace {

// The report's form of each member; the members themselves come from Members().
struct ReportMember {
  nlohmann::json& out;
  void operator()(const char*, int32_t) const {}  // the id: the record's position in the list
  void operator()(const char* name, StageStatus v) const { out[name] = StageStatusName(v); }
  void operator()(const char* name, bool v) const { out[name] = v; }
};

}  // namespace

void ReportStages(Scene& scene, nlohmann::json& out) {
  nlohmann::json list = nlohmann::json::array();
  if (const auto* manager = scene.FindObjectOfType<StageSelectManager>()) {
    for (int i = 0; i < manager->recordCount(); ++i) {
      nlohmann::json record = nlohmann::json::object();
      Members(ReportMember{record}, manager->ButtonAt(i)->data);
      list.push_back(std::move(record));
    }
  }
  out["stages"] = std::move(list);
}

}  // namespace sl
