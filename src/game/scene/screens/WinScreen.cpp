// The stage-complete screen: the title, the results card with its rows and stars, double
// experience, and next, skills, stages and menu.
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/StageProgressManager.h"

namespace sl::screens {

namespace {
// The results card: three rows of caption and value under the stage title, the stars below.
constexpr float kRowTop = -270;
constexpr float kRowStep = 62;
constexpr float kRowFont = 44;
constexpr float kWinStarSize = 104;
constexpr float kWinStarGap = 150;
// The double-experience button sits between the card and the bottom buttons, clear of both.
constexpr float kDoubleExpY = -125;
constexpr float kDoubleExpHeight = 70;
const Place kTitle = At(0.5f, 1, 0, -330, 960, 200);
const Place kInfo = At(0.5f, 0.5f, 0, 240, 900, 620);
const Place kButtons = At(0.5f, 0, 0, 420, 900, 720);
const Place kDoubleExp = At(0.5f, 0.5f, 0, kDoubleExpY, 560, kDoubleExpHeight);
/// The landscape columns' centres from the screen's centre.
constexpr float kColumnX = 440;
}  // namespace

WinSlots BuildWin(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "WinPanel", palette::kOverlay);
  c.ui.WinPanel = &panel;
  WinSlots slots;
  // Under everything else on the panel: a tap anywhere but on a button completes the presentation.
  MakeButton(panel, "win_tapToSkip", Fill(), "", Color::Clear(),
             Call<&StageProgressManager::SkipPresentation>());

  auto& title = Localized(panel, "titleWin", kTitle, "WELL_DONE", 110, palette::kPrimary);
  title.exclamation = true;
  c.ui.titleWin = &Animated(title.gameObject());

  SceneObject& info = Card(panel, "infoWin", kInfo, palette::kCard);
  c.ui.infoWin = slots.info = &Animated(info);
  Localized(info, "win_resultsTitle", At(0.5f, 1, 0, -80, 800, 100), "STAGE_RESULTS", 56, palette::kMuted);
  slots.stageTitle = &Text(info, "win_stageTitle", At(0.5f, 1, 0, -190, 800, 100), "", 64);
  slots.stars = &Node(info, "win_stars", At(0.5f, 0, 0, 140, 700, 180));

  SceneObject& buttons = Node(panel, "buttonsWin", kButtons);
  c.ui.buttonsWin = slots.buttons = &Animated(buttons);
  // Next goes through the stage run's own operation.
  slots.next = &MakeButton(buttons, "win_buttonNext", At(0.5f, 1, 0, -90, 680, 170), "NEXT_STAGE",
                           palette::kPrimary, Call<&StageProgressManager::NextStage>())
                    .gameObject();
  Button& skills = MakeButton(buttons, "win_buttonSkills", At(0.5f, 1, 0, -280, 680, 150), "SKILLS",
                              palette::kSecondary, Call<&FlowManager::UpgradeTurret>());
  c.ui.spDisplayText.push_back(&SkillPointBadge(skills.gameObject(), "win_buttonSkills_sp"));
  slots.skills = &skills.gameObject();
  MakeButton(buttons, "win_buttonStages", At(0.5f, 1, 0, -450, 680, 150), "STAGES", palette::kSecondary,
             Call<&FlowManager::GoToStageSelect>());
  MakeButton(buttons, "win_buttonMenu", At(0.5f, 1, 0, -620, 680, 150), "MENU", palette::kCard,
             Call<&FlowManager::BackToMenu>());

  // In landscape, sized by the screen's height: the title on top, the results on the left and
  // the buttons on the right.
  Turns(panel, &title.gameObject(), kTitle, At(0.5f, 1, 0, -110, 960, 170));
  Turns(panel, &info, kInfo, At(0.5f, 0.5f, -kColumnX, -60, 900, 620));
  Turns(panel, &buttons, kButtons, At(0.5f, 0.5f, kColumnX, -80, 900, 720));
  return slots;
}

void FillWin(SceneParts& p, StageProgressManager& run) {
  const WinSlots& win = p.ui.win;
  run.titleText = win.stageTitle;
  run.titleText->autoSize = true;
  run.titleText->maxFontSize = run.titleText->fontSize;
  struct Row {
    const char* name;
    const char* key;
    SceneObject** caption;
    TextLabel** value;
  };
  const Row rows[] = {
      {"win_enemies", "ENEMIES_DEFEATED", &run.enemiesDefeatedTextLabel, &run.enemiesDefeatedText},
      {"win_damage", "DAMAGE_TAKEN", &run.damageTakeTextLabel, &run.damageTakenText},
      {"win_bonus", "BONUS_EXP", &run.bonusExpLabel, &run.bonusExp},
  };
  float y = kRowTop;
  for (const Row& r : rows) {
    *r.caption = &Localized(*win.info, std::string(r.name) + "Label", At(0.5f, 1, -120, y, 520, 56), r.key,
                            kRowFont, palette::kMuted)
                      .gameObject();
    *r.value = &Text(*win.info, std::string(r.name) + "Text", At(0.5f, 1, 290, y, 200, 56), "0", kRowFont);
    y -= kRowStep;
  }
  for (int i = 0; i < 3; ++i) {
    SceneObject& star = Node(*win.stars, "win_star_" + std::to_string(i),
                             At(0.5f, 0.5f, (i - 1) * kWinStarGap, 0, kWinStarSize, kWinStarSize));
    star.AddComponent<Image>();
    star.AddComponent<CutCorners>().SetAll(kWinStarSize / 2);  // a diamond
    run.stars.push_back(star.GetComponent<Image>());
  }
  // BuildServices binds it to the rewarded video; a scene without videos pays at once.
  Button& doubleExp = MakeButton(*p.ui.uiManager->WinPanel, "win_buttonDoubleExp", kDoubleExp, "DOUBLE_EXP",
                                 palette::kSecondary, Call<&StageProgressManager::DoubleExp>());
  Turns(*p.ui.uiManager->WinPanel, &doubleExp.gameObject(), kDoubleExp,
        At(0.5f, 0.5f, -kColumnX, -430, 560, 70));
  // A low button: its caption at the smallest size rather than shrunk to the button's height.
  OneCaptionSize({&doubleExp}, kMinFontSize);
  run.doubleExpButton = &doubleExp.gameObject();
  run.completedColor = kEarned;
  run.bottomButtons = win.buttons;
  run.upgradeButton = win.skills;
  run.nextButton = win.next;
  run.pauseButton = p.ui.hud.pauseButton;
}

}  // namespace sl::screens
