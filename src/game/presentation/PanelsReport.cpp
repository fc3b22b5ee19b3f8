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
  add("MainMenu", ui->MainMenu);
  add("StageSelect", ui->StageSelect);
  add("HUD", ui->HUD);
  add("GameOverPanel", ui->GameOverPanel);
  add("AllSkillTreesPanel", ui->AllSkillTreesPanel);
  add("WinPanel", ui->WinPanel);
  add("ShopPanel", ui->ShopPanel);
  add("LanguagePanel", ui->LanguagePanel);
  add("attackSkillTreePanel", ui->attackSkillTreePanel);
  add("defenseSkillTreePanel", ui->defenseSkillTreePanel);
  add("getReadyPanel", ui->getReadyPanel);
  add("colorMiniPanel", ui->colorMiniPanel);
  add("optionsPanel", ui->optionsPanel);
  add("inventoryPanel", ui->inventoryPanel);
  add("pausePanel", ui->pausePanel);
  // The tutorial overlay belongs to the game manager, but a script checks it like any panel.
  if (const GameManager* gm = GameManager::instance) add("tutorialPanel", gm->tutorialPanel);
  out["panels"] = std::move(p);
}

}  // namespace sl
