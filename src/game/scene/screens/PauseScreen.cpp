// The pause panel, over the HUD: resume, the skill trees, options, restart and give up.
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/presentation/UIManager.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

void BuildPause(ScreenContext& c) {
  // The pause panel lies inside the HUD: it goes away with the HUD when the skill list is opened
  // from a paused game, and comes back with it.
  SceneObject& pausePanel = Panel(*c.ui.HUD, "pausePanel", palette::kOverlay);
  c.ui.pausePanel = &pausePanel;
  SceneObject& card = Card(pausePanel, "pause_card", At(0.5f, 0.5f, 0, 0, 820, 1180), palette::kCard);
  Localized(card, "pause_title", At(0.5f, 1, 0, -110, 700, 120), "PAUSED", 80);
  struct Entry {
    const char* name;
    const char* key;
    Color color;
    std::function<void()> onClick;
  };
  const Entry entries[] = {
      {"pause_buttonResume", "RESUME", palette::kPrimary, Call<&GameManager::PauseGame>()},
      {"pause_buttonUpgrade", "UPGRADE", palette::kSecondary, Call<&FlowManager::UpgradeTurret>()},
      {"pause_buttonOptions", "OPTIONS", palette::kSecondary, Call<&UIManager::ToggleOptionsPanel>()},
      {"pause_buttonRestart", "RESTART", palette::kSecondary, Call<&FlowManager::Reload>()},
      {"pause_buttonGiveUp", "GIVE_UP", palette::kDanger, Call<&FlowManager::GiveUp>()},
  };
  float y = -290;
  for (const Entry& entry : entries) {
    Button& b =
        MakeButton(card, entry.name, At(0.5f, 1, 0, y, 620, 150), entry.key, entry.color, entry.onClick);
    if (std::string(entry.name) == "pause_buttonUpgrade")
      c.ui.spDisplayText.push_back(&SkillPointBadge(b.gameObject(), "pause_buttonUpgrade_sp"));
    y -= 180;
  }
}

}  // namespace sl::screens
