// The endless run's end screen: the score, the best, the time survived and the blocks destroyed, a
// new best celebrated, restart and the menu; and the run's score and time in the HUD's strip.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/endless/EndlessRun.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/StageProgressManager.h"

namespace sl::screens {

namespace {
/// The strip's top row in the left group, where a stage shows its progress.
const Place kHudEndlessRow = At(0, 1, 390, kHudRowTop, 500, kHudRowHeight);
/// In landscape's one-row strip: between the pause button and the level line.
const Place kHudEndlessRowWide = At(0, 0.5f, 320, 0, 500, kHudRowHeight);
constexpr float kRowTop = 360;
constexpr float kRowStep = 110;
constexpr float kRowFont = 54;
/// The landscape columns' centres from the screen's centre.
constexpr float kColumnX = 480;
}  // namespace

void BuildEndless(ScreenContext& c) {
  // Found by type: the component's Awake, which makes it the instance, runs only once the scene starts.
  EndlessRun* run = c.scene.FindObjectOfType<EndlessRun>();
  if (!run) return;

  // In a run the strip's top row shows what counts there, the score and the time survived, in
  // the place of the stage's progress bar, which has no end to show.
  if (SceneObject* strip = c.ui.leftCorner ? c.ui.leftCorner : c.ui.HUD) {
    SceneObject& area = Node(*strip, "endless_hudScore", kHudEndlessRow);
    auto& caption = *Localized(area, "endless_hudScoreCaption", At(0, 0.5f, 85, 0, 170, kHudRowHeight),
                               "SCORE", kHudCaptionFont, palette::kMuted)
                         .GetComponent<TextLabel>();
    // "Pontuação", "Puntuación": the longer words take a smaller size rather than the value's room.
    caption.autoSize = true;
    caption.maxFontSize = kHudCaptionFont;
    caption.minFontSize = kHudCaptionFont * 0.7f;
    run->hudScore = &Text(area, "endless_hudScoreValue", At(0, 0.5f, 270, 0, 190, kHudRowHeight), "0",
                          kHudFont, palette::kPrimary);
    run->hudTime = &Text(area, "hud_timeText", At(1, 0.5f, -65, 0, 130, kHudRowHeight), "0:00", kHudFont);
    run->hudScoreArea = &area;
    area.SetActive(false);
    if (c.ui.HUD) Turns(*c.ui.HUD, &area, kHudEndlessRow, kHudEndlessRowWide);
  }
  if (Image* progress = c.out.stageProgressManager ? c.out.stageProgressManager->progressBar : nullptr)
    run->hudProgress = progress->gameObject().parent();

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

  // In landscape, sized by the screen's height: the title and the new best on top, the results on
  // the left, restart and the menu on the right.
  for (SceneObject* o : panel.children()) {
    const UiRect* r = o->GetComponent<UiRect>();
    if (!r || r->anchorMin != r->anchorMax) continue;  // the backdrop stretches
    const Place portrait = At(r->anchorMin.x, r->anchorMin.y, r->anchoredPosition.x, r->anchoredPosition.y,
                              r->sizeDelta.x, r->sizeDelta.y);
    Place wide = portrait;
    if (o->name() == "endless_title") {
      wide.position.y = -110;
      wide.size.y = 170;
    } else if (o->name() == "endless_newBest") {
      wide.position.y = -250;
      wide.size.y = 100;
    } else if (o->name() == "endless_buttonRestart" || o->name() == "endless_buttonMenu") {
      wide.position = {kColumnX, portrait.position.y + 310};
    } else {
      wide.position = {-kColumnX, portrait.position.y - 230};
    }
    Turns(panel, o, portrait, wide);
  }
  panel.SetActive(false);
}

}  // namespace sl::screens
