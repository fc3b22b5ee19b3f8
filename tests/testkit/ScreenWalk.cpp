/*
 * Lists the buttons that can be pressed now, and drives the scene from the language panel to the
 * win panel. A typical step presses a button, runs frames through the caller's callback so the
 * panel change can end, then passes the screen's name to the look callback. The order matters,
 * since steps press buttons on panels that earlier steps left open. The game-over and win panels
 * are raised by direct calls on the UIManager instead.
 */
#include "testkit/ScreenWalk.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/UIManager.h"

namespace sl::testkit {

std::vector<ShownButton> ShownButtons(Scene& scene) {
  std::vector<ShownButton> out;
  scene.ForEachObject([&](SceneObject& o) {
    const Button* b = o.GetComponent<Button>();
    if (!b || !o.activeInHierarchy() || !b->isActiveAndEnabled() || !b->IsInteractable()) return;
    const UiRect* rect = scene.ui().RectOf(o);
    if (!rect) return;
    ShownButton s{o.name(), rect->screenRect(), false, b};
    // Compares button pointers, so a hit that resolves to another button, or to none, leaves this
    // false.
    s.uncovered = UiEventSystem::ButtonFor(scene.ui().Raycast(s.rect.center())) == b;
    out.push_back(std::move(s));
  });
  return out;
}

std::vector<std::string> WalkEveryScreen(Scene& scene, const std::function<void(int)>& frames,
                                         const std::function<void(const std::string&)>& look) {
  std::vector<std::string> problems;
  // 0.4 s at 60 frames a second is 24 frames, so 40 leaves 16 to spare.
  constexpr int kChange = 40;  // a little past the 0.4 s panel change at 60 frames a second
  auto shown = [&](const char* name) {
    SceneObject* o = scene.FindByName(name);
    return o && o->activeInHierarchy();
  };
  auto press = [&](const char* name) {
    // A failed press is recorded and the walk goes on, so one missing panel can add several
    // problems.
    if (!scene.ui().ClickButton(name)) problems.push_back(std::string("could not press ") + name);
    frames(kChange);
  };
  auto tap = [&] {
    Vec2 centre{static_cast<float>(scene.input().screenWidth()) * 0.5f,
                static_cast<float>(scene.input().screenHeight()) * 0.5f};
    scene.input().PointerDown(Input::kPrimary, centre);
    // Keeps press and release in separate frames.
    frames(1);
    scene.input().PointerUp(Input::kPrimary, centre);
    frames(kChange);
  };
  auto into = [&](const char* open, const char* screen, const char* close) {
    press(open);
    look(screen);
    // A null close leaves the panel open for the next steps.
    if (close) press(close);
  };

  look("language");  // the first start shows the language panel until the tables are loaded
  frames(kChange);
  look("menu");
  into("buttonOptions", "options", "options_buttonClose");
  into("buttonInventory", "inventory", "inventory_buttonClose");
  into("buttonColor", "paint", "color_buttonClose");
  into("buttonShop", "shop", "shop_buttonBack");
  into("buttonUpgrade", "skillTrees", nullptr);
  into("buttonAttackTree", "attackTree", "attack_skillTreeBackButton");
  into("buttonDefenseTree", "defenseTree", "defense_skillTreeBackButton");
  press("mainSkillTreeBackButton");
  into("buttonPlay", "stageSelect", nullptr);
  press("ss_buttonPlay");
  // Waits at most 300 frames, 5 s at 60 a second, so a panel that never shows cannot hang the
  // walk.
  for (int i = 0; i < 300 && !shown("getReadyPanel"); ++i) frames(1);
  look("getReady");
  tap();
  if (shown("tutorialPanel")) into("tutorial_buttonOk", "tutorial", nullptr);
  // The tutorial is pressed away before its look when the walk found it up already.
  look("hud");
  into("hud_buttonPause", "pause", nullptr);
  into("pause_buttonOptions", "pauseOptions", "options_buttonClose");
  press("pause_buttonResume");
  if (UIManager* ui = UIManager::instance) {
    ui->GameOverUISetup();
    frames(kChange);
    look("gameOver");
    into("go_buttonInventory", "gameOverInventory", "inventory_buttonClose");
    press("go_buttonMenu");
    // The game-over panel was left for the menu, so a second run is started before the win panel
    // is raised.
    press("buttonPlay");
    press("ss_buttonPlay");
    for (int i = 0; i < 300 && !shown("getReadyPanel"); ++i) frames(1);
    tap();
    ui->SetupWinScreen();
    frames(kChange);
    look("win");
  } else {
    problems.push_back("no screen manager");
  }
  return problems;
}

}  // namespace sl::testkit
