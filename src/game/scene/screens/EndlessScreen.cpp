// The endless run's end screen: the score, the best, the time survived and the blocks destroyed, a
// new best celebrated, restart and the menu; and the run's score line in the HUD.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/endless/EndlessRun.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

namespace {
constexpr float kRowTop = 360;
constexpr float kRowStep = 110;
constexpr float kRowFont = 54;
}  // namespace

void BuildEndless(ScreenContext& c) {
  // Found by type: the component's Awake, which makes it the instance, runs only once the scene starts.
  EndlessRun* run = c.scene.FindObjectOfType<EndlessRun>();
  if (!run) return;

  // The HUD's score: small, under the top row, shown only in an endless run.
  if (c.ui.HUD) {
    SceneObject& area = Node(*c.ui.HUD, "endless_hudScore", At(0.5f, 1, 0, -390, 600, 70));
    Localized(area, "endless_hudScoreCaption", At(0.5f, 0.5f, -130, 0, 300, 70), "SCORE", 40);
    run->hudScore =
        &Text(area, "endless_hudScoreValue", At(0.5f, 0.5f, 150, 0, 300, 70), "0", 48, palette::kPrimary);
    run->hudScoreArea = &area;
    area.SetActive(false);
  }

  SceneObject& panel = Panel(c.canvas, "EndlessPanel", palette::kOverlay);
  run->endPanel = &panel;
  Localized(panel, "endless_title", At(0.5f, 1, 0, -330, 960, 200), "RUN_OVER", 110, palette::kDangerText);
  auto& best = Localized(panel, "endless_newBest", At(0.5f, 1, 0, -500, 960, 120), "NEW_BEST", 80, kEarned);
  best.exclamation = true;
  run->endNewBest = &Animated(best.gameObject());

  struct Row {
    const char* name;
    const char* key;
    TextLabel* EndlessRun::*value;
  };
  const Row rows[] = {
      {"endless_score", "SCORE", &EndlessRun::endScore},
      {"endless_best", "BEST", &EndlessRun::endBest},
      {"endless_time", "TIME_SURVIVED", &EndlessRun::endTime},
      {"endless_blocks", "ENEMIES_DEFEATED", &EndlessRun::endBlocks},
  };
  float y = kRowTop;
  for (const Row& r : rows) {
    SceneObject& line = Node(panel, r.name, At(0.5f, 0.5f, 0, y, 900, 100));
    Localized(line, std::string(r.name) + "Caption", At(0, 0.5f, 260, 0, 520, 100), r.key, kRowFont);
    run->*r.value = &Text(line, std::string(r.name) + "Value", At(1, 0.5f, -180, 0, 360, 100), "0", kRowFont,
                          palette::kPrimary);
    y -= kRowStep;
  }

  MakeButton(panel, "endless_buttonRestart", At(0.5f, 0.5f, 0, -250, 620, 150), "RESTART", palette::kPrimary,
             Call<&EndlessRun::Restart>());
  MakeButton(panel, "endless_buttonMenu", At(0.5f, 0.5f, 0, -430, 620, 150), "MENU", palette::kCard,
             Call<&EndlessRun::Menu>());
  panel.SetActive(false);
}

}  // namespace sl::screens
