#include "game/scene/InterfaceBuilder.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEventSystem.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/StartupManager.h"
#include "game/presentation/KeyControls.h"
#include "game/progression/ComboHandler.h"
#include "game/progression/ShopManager.h"
#include "game/scene/InterfaceBuilderParts.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/ScreenLayout.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StageSelectManager.h"

namespace sl {

using namespace widgets;
using namespace interface_parts;

InterfaceObjects BuildInterface(Scene& scene, SceneObject& gameManagerObject) {
  InterfaceObjects out;

  // Managers first, so that their objects come before the canvas in creation order.
  out.localizationManager = &scene.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  out.soundManager = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  out.comboHandler = &scene.CreateObject("ComboHandler").AddComponent<ComboHandler>();
  out.shopManager = &scene.CreateObject("ShopManager").AddComponent<ShopManager>();
  out.stageProgressManager = &scene.CreateObject("StageProgressManager").AddComponent<StageProgressManager>();
  out.stageSelectManager = &gameManagerObject.AddComponent<StageSelectManager>();
  SceneObject& uiObject = scene.CreateObject("UIManager");
  out.uiManager = &uiObject.AddComponent<UIManager>();
  out.startupManager = &scene.CreateObject("StartupManager").AddComponent<StartupManager>();

  SceneObject& canvas = scene.CreateObject("Canvas");
  auto& root = canvas.AddComponent<Canvas>();
  root.referenceResolution = Vec2(1080, 1920);
  // The whole portrait layout fits every shape from 9:21 portrait to a landscape window, inside a
  // margin that keeps controls off the status bar and the screen's rounded edges.
  root.scaleMode = CanvasScaleMode::Expand;
  root.safeInsets = kSafeInsets;
  out.canvas = &canvas;
  // Turns the primary pointer into button presses and clicks.
  scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
  // The keyboard's stand-ins for touch and for the controls, for the window and scripts alike.
  out.keyControls = &scene.CreateObject("KeyControls").AddComponent<KeyControls>();

  Context c{scene, canvas, *out.uiManager, out};
  // Creation order is drawing order: later panels lie on top of earlier ones.
  BuildLanguagePanel(c);
  BuildMainMenu(c);
  BuildStageSelect(c);
  BuildHud(c);
  BuildGameOver(c);
  BuildWin(c);
  BuildShop(c);
  BuildSkillTrees(c);
  BuildGetReady(c);
  BuildOverlays(c);
  BuildTutorial(c);
  OneCaptionSizePerRow(canvas);
  return out;
}

namespace interface_parts {

namespace {
/// Caption size of the main menu's bottom row, in canvas units.
constexpr float kBottomRowCaption = 34;
}  // namespace

void BuildLanguagePanel(Context& c) {
  SceneObject& panel = Panel(c.canvas, "LanguagePanel", palette::kBackdrop);
  c.ui.LanguagePanel = &panel;
  Localized(panel, "language_title", At(0.5f, 0.5f, 0, 420, 960, 160), "LANGUAGE_TITLE", 72);
  struct Choice {
    const char* name;
    const char* key;
    const char* file;
  };
  const Choice choices[] = {
      {"language_buttonEnglish", "LANG_ENGLISH", LocalizationManager::kEnglish},
      {"language_buttonPortuguese", "LANG_PORTUGUESE", LocalizationManager::kPortuguese},
      {"language_buttonSpanish", "LANG_SPANISH", LocalizationManager::kSpanish}};
  float y = 160;
  for (const Choice& choice : choices) {
    const std::string file = choice.file;
    MakeButton(panel, choice.name, At(0.5f, 0.5f, 0, y, 640, 150), choice.key, palette::kSecondary,
               Call<&LocalizationManager::SetLanguage>(file));
    y -= 190;
  }
  Localized(panel, "language_loading", At(0.5f, 0, 0, 160, 600, 80), "LOADING", 44, palette::kMuted);
}

void BuildMainMenu(Context& c) {
  SceneObject& panel = Panel(c.canvas, "MainMenu", Color::Clear());
  c.ui.MainMenu = &panel;

  auto& title =
      Localized(panel, "title", At(0.5f, 1, 0, -360, 1000, 240), "GAME_TITLE", 130, palette::kPrimary);
  c.ui.title = &Animated(title.gameObject());
  c.out.menuLevelArea = &Node(panel, "menuLevelArea", At(0.5f, 1, 0, -620, 900, 170));

  Button& play = MakeButton(panel, "buttonPlay", At(0.5f, 0.5f, 0, 0, 680, 190), "PLAY", palette::kPrimary,
                            Call<&FlowManager::GoToStageSelect>());
  c.ui.buttonPlay = &Animated(play.gameObject());
  // Kept above the tank's turret, which shows below the menu.
  Button& upgrade = MakeButton(panel, "buttonUpgrade", At(0.5f, 0.5f, 0, -220, 680, 160), "UPGRADE",
                               palette::kSecondary, Call<&FlowManager::UpgradeTurret>());
  c.ui.buttonUpgrade = &Animated(upgrade.gameObject());
  c.ui.spDisplayText.push_back(&SkillPointBadge(upgrade.gameObject(), "buttonUpgrade_sp"));

  SceneObject& bottom = Node(panel, "bottomItems", At(0.5f, 0, 0, 170, 1040, 200));
  c.ui.bottomItems = &Animated(bottom);
  struct Item {
    const char* name;
    const char* key;
    std::function<void()> onClick;
  };
  const Item items[] = {
      {"buttonShop", "SHOP", Call<&FlowManager::OpenShop>()},
      {"buttonInventory", "BAG", Call<&UIManager::ToggleInventoryPanel>()},
      {"buttonColor", "PAINT", Call<&UIManager::ToggleColorMiniPanel>()},
      {"buttonOptions", "OPTIONS", Call<&UIManager::ToggleOptionsPanel>()},
      {"buttonRateUs", "RATE_US", Call<&GameManager::RateUs>()},
  };
  float x = -420;
  std::vector<Button*> row;
  for (const Item& item : items) {
    row.push_back(&MakeButton(bottom, item.name, At(0.5f, 0.5f, x, 0, 196, 180), item.key, palette::kCard,
                              item.onClick));
    x += 210;
  }
  // Sized for the longest caption of the three languages ("Avalie-nos").
  OneCaptionSize({row[0], row[1], row[2], row[3], row[4]}, kBottomRowCaption);
}

void BuildStageSelect(Context& c) {
  SceneObject& panel = Panel(c.canvas, "StageSelect", palette::kBackdrop);
  c.ui.StageSelect = &panel;

  auto& title = Localized(panel, "ss_title", ScreenTitle(), "SELECT_STAGE", 80);
  c.ui.ss_title = &Animated(title.gameObject());
  Button& back = MakeButton(panel, "ss_buttonBack", ScreenBackButton(), "BACK", palette::kCard,
                            Call<&FlowManager::BackToMenu>());
  c.ui.ss_buttonBack = &Animated(back.gameObject());

  SceneObject& list = Card(panel, "ss_stageList", At(0.5f, 0.5f, 0, 130, 980, 1080), palette::kCard);
  c.ui.ss_stageList = &Animated(list);
  c.out.stageSelectManager->spacer = &Node(list, "spacer", Fill());

  SceneObject& display = Node(panel, "ss_stageSelectedDisplay", At(0.5f, 0, 0, 270, 980, 400));
  c.ui.ss_stageSelectedDisplay = &Animated(display);
  c.out.stageSelectManager->selectedStageDisplay =
      &Text(display, "selectedStageDisplay", At(0.5f, 1, 0, -50, 900, 100), "", 64);
  c.ui.comboText =
      &Text(display, "comboText", At(0.5f, 1, 0, -140, 900, 70), "Max Combo: 0", 44, palette::kMuted);
  MakeButton(display, "ss_buttonPlay", At(0.5f, 0, 0, 110, 620, 170), "PLAY", palette::kPrimary,
             Call<&FlowManager::StartGame>());
}

void BuildHud(Context& c) {
  SceneObject& hud = Panel(c.canvas, "HUD", Color::Clear());
  c.ui.HUD = &hud;

  SceneObject& left = Node(hud, "leftCorner", At(0, 1, 380, -110, 720, 160));
  c.ui.leftCorner = &Animated(left);
  Button& pause = MakeButton(left, "hud_buttonPause", At(0, 0.5f, 80, 0, 130, 130), "", palette::kCard,
                             Call<&GameManager::PauseGame>());
  Icon(pause.gameObject(), "hud_pauseIcon", At(0.5f, 0.5f, 0, 0, 84, 84), "pause", palette::kText);
  c.out.stageProgressManager->progressBar =
      &Bar(left, "progressBar", At(0, 0.5f, 450, 0, 520, 44), palette::kBarBack, palette::kBarFill);

  SceneObject& right = Node(hud, "rightCorner", At(1, 1, -190, -140, 340, 240));
  c.ui.rightCorner = &Animated(right);
  SceneObject& doubleExp = Card(right, "doubleExpText", At(0.5f, 1, 0, -50, 320, 90), palette::kSecondary);
  Localized(doubleExp, "doubleExpLabel", Fill(), "DOUBLE_EXP", 36);
  c.ui.doubleExpText = &doubleExp;
  SceneObject& dropPlus = Card(right, "dropPlusText", At(0.5f, 1, 0, -160, 320, 90), palette::kPrimary);
  Localized(dropPlus, "dropPlusLabel", Fill(), "DROP_UP", 36, palette::TextOn(palette::kPrimary));
  c.ui.dropPlusText = &dropPlus;
  // The boost badges show only while a boost runs; the game manager shows them in play.
  doubleExp.SetActive(false);
  dropPlus.SetActive(false);

  c.out.hudLevelArea = &Node(hud, "hudLevelArea", At(0.5f, 1, 0, -300, 900, 110));

  SceneObject& combo = Node(hud, "comboPanel", At(0.5f, 0.5f, 0, 320, 320, 150));
  c.out.comboHandler->comboPanel = &combo;
  c.out.comboHandler->comboText = &Text(combo, "comboText", Fill(), "x0", 84, palette::kPrimary);

  // Room for the power-ups' bar and the jump control, under the pause panel.
  c.out.hudPowerArea = &Node(hud, "hudPowerArea", Fill());

  // The pause panel lies inside the HUD: it goes away with the HUD when the skill list is opened
  // from a paused game, and comes back with it.
  SceneObject& pausePanel = Panel(hud, "pausePanel", palette::kOverlay);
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

}  // namespace interface_parts
}  // namespace sl
