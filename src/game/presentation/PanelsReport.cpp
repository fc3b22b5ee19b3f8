#include "game/presentation/PanelsReport.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/presentation/UIManager.h"

namespace sl {

void ReportPanels(Scene& /*scene*/, nlohmann::json& out) {
  const UIManager* ui = UIManager::instance;
  if (!ui) return;
  nlohmann::json p = nlohmann::json::object();
  auto add = [&p](const char* name, const SceneObject* panel) {
    if (panel) p[name] = panel->activeInHierarchy();
  };
  for (const UIManager::PanelEntry& panel : UIManager::kPanels) add(panel.name, ui->*panel.field);
  // The tutorial overlay belongs to the game manager, but a script checks it like any panel.
  if (const GameManager* gm = GameManager::instance) add("tutorialPanel", gm->tutorialPanel);
  out["panels"] = std::move(p);
}

}  // namespace sl
