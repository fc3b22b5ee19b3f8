// The finer rules of the screen moves: which animated elements each move fades out, and which panel
// changes are recorded (so that the next screen operation stops them) and which operations stop
// the recorded change before they act.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ScreensScene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Animator.h"
#include "game/core/FlowManager.h"
#include "game/presentation/AnimatedUI.h"
#include "game/progression/ShopUIManager.h"

namespace sl {
namespace {

using testkit::kAfterChange;
using testkit::ScreensHarness;
using IO = UIManager;
using Elements = std::vector<SceneObject*>;

// These lists read the manager's fields when they are called, so a row of the table can name its
// elements before its scene exists.
Elements MainMenuElements(UIManager& ui) {
  return {ui.title, ui.buttonPlay, ui.buttonUpgrade, ui.bottomItems};
}
Elements StageSelectElements(UIManager& ui) {
  return {ui.ss_title, ui.ss_buttonBack, ui.ss_stageSelectedDisplay, ui.ss_stageList};
}
Elements HudElements(UIManager& ui) { return {ui.leftCorner, ui.rightCorner}; }
Elements GameOverElements(UIManager& ui) { return {ui.gameOverStuff}; }
Elements WinElements(UIManager& ui) { return {ui.titleWin, ui.infoWin, ui.buttonsWin}; }
// Also what is expected for a tree number that has no tree of its own: the list is left in the
// same way.
Elements ListElements(UIManager& ui) {
  return {ui.mainSkillTreeTitle, ui.mainSkillTreeExplanation, ui.mainSkillTreeBackButton,
          ui.mainSkillTreeList};
}
Elements ShopElements(UIManager& ui) {
  return {ui.shop_title, ui.shop_buttonBack, ui.shop_explanation, ui.shop_itemsList};
}
// Leaving the shop also fades the shop's own bottom element that is up (the experience bar at first).
Elements ShopLeaveElements(UIManager& ui) {
  // Read from the live shop, because which bottom element is up is the shop's own state and not a
  // field of the screen manager.
  Elements e = ShopElements(ui);
  auto* shop = ui.scene().FindObjectOfType<ShopUIManager>();
  // A scene without a shop adds null, which Names turns into "<missing element>"; the comparison
  // then fails instead of quietly expecting one element less.
  e.push_back(shop ? shop->expBar : nullptr);
  return e;
}
// In the cases below `i` is 0 for the attack tree and 1 for the defence tree; the same index picks
// all four parts.
Elements TreeElements(UIManager& ui, size_t i) {
  return {ui.skillTreeTitle[i], ui.skillTreeExplanation[i], ui.skillTreeBackButton[i], ui.skillTreeList[i]};
}
// An empty list is a real expectation: the move must set no fade-out on the whole canvas.
Elements NoElements(UIManager&) { return {}; }

/// The names of the animated elements whose "fade-out" trigger `op` set.
std::set<std::string> FadedBy(ScreensHarness& h, const std::function<void(ScreensHarness&)>& op) {
  // Hidden elements are collected too, so a fade-out set on a panel that is not shown is also
  // caught. The list is taken once, so `op` must not destroy these elements.
  std::vector<AnimatedUI*> animated;
  h.objects().canvas->GetComponentsInChildren(animated, /*includeInactive=*/true);
  // Counts are compared, not mere presence, since a trigger may have been set before `op`: 1 then
  // 2 means faded, 1 then 1 does not. `before` runs parallel to `animated`, with 0 holding the
  // place of an element without an animator.
  std::vector<int> before;
  for (AnimatedUI* a : animated)
    before.push_back(a->animatorUI ? a->animatorUI->TriggerCount("fade-out") : 0);
  // No frames run here unless `op` runs them itself, so a fade-out has to be set within the call
  // to be counted.
  op(h);
  std::set<std::string> faded;
  for (size_t i = 0; i < animated.size(); ++i)
    if (animated[i]->animatorUI && animated[i]->animatorUI->TriggerCount("fade-out") > before[i])
      faded.insert(animated[i]->gameObject().name());
  return faded;
}

// Both sides of the comparison are sets of names: order does not matter, and two elements of one
// name count as one.
std::set<std::string> Names(const Elements& elements) {
  std::set<std::string> names;
  for (SceneObject* e : elements) names.insert(e ? e->name() : "<missing element>");
  return names;
}

struct FadeCase {
  const char* name;
  // A pointer to the field, not to the panel: the table is built before the harness, and each row
  // has a manager of its own.
  SceneObject* UIManager::*from;
  std::function<void(ScreensHarness&)> op;
  std::function<Elements(UIManager&)> faded;
};

TEST(ScreenChangeRules, EachMoveFadesOutTheElementsOfThePanelItLeaves) {
  const FadeCase cases[] = {
      {"menu to stage select", &IO::MainMenu, [](ScreensHarness& h) { h.ui().StageSelectUISetup(); },
       MainMenuElements},
      {"menu to shop", &IO::MainMenu, [](ScreensHarness& h) { h.ui().ShopUISetup(); }, MainMenuElements},
      {"menu to skill list", &IO::MainMenu, [](ScreensHarness& h) { h.ui().SkillTreeListUISetup(); },
       MainMenuElements},
      {"stage select to menu", &IO::StageSelect, [](ScreensHarness& h) { h.ui().MenuUISetup(); },
       StageSelectElements},
      {"stage select to play", &IO::StageSelect, [](ScreensHarness& h) { h.ui().StartGameUISetup(); },
       StageSelectElements},
      {"HUD to menu", &IO::HUD, [](ScreensHarness& h) { h.ui().MenuUISetup(); }, HudElements},
      {"HUD to skill list", &IO::HUD, [](ScreensHarness& h) { h.ui().SkillTreeListUISetup(); }, HudElements},
      {"HUD to game over", &IO::HUD, [](ScreensHarness& h) { h.ui().GameOverUISetup(); }, HudElements},
      {"HUD to win", &IO::HUD, [](ScreensHarness& h) { h.ui().SetupWinScreen(); }, HudElements},
      {"game over to menu", &IO::GameOverPanel, [](ScreensHarness& h) { h.ui().MenuUISetup(); },
       GameOverElements},
      {"game over to play", &IO::GameOverPanel, [](ScreensHarness& h) { h.ui().StartGameUISetup(); },
       GameOverElements},
      {"win to play", &IO::WinPanel, [](ScreensHarness& h) { h.ui().StartGameUISetup(); }, WinElements},
      {"win to stage select", &IO::WinPanel, [](ScreensHarness& h) { h.ui().StageSelectUISetup(); },
       WinElements},
      // The player comes back to the win panel from the list, so it stays as it is.
      {"win to skill list", &IO::WinPanel, [](ScreensHarness& h) { h.ui().SkillTreeListUISetup(); },
       NoElements},
      {"skill list to menu", &IO::AllSkillTreesPanel, [](ScreensHarness& h) { h.ui().MenuUISetup(); },
       ListElements},
      {"skill list to the defence tree", &IO::AllSkillTreesPanel,
       [](ScreensHarness& h) { h.ui().SkillTreeUISetup(1); }, ListElements},
      {"skill list with a tree number other than 0 or 1", &IO::AllSkillTreesPanel,
       [](ScreensHarness& h) { h.ui().SkillTreeUISetup(7); }, ListElements},
      {"shop to menu", &IO::ShopPanel, [](ScreensHarness& h) { h.ui().MenuUISetup(); }, ShopLeaveElements},
      {"language to menu", &IO::LanguagePanel, [](ScreensHarness& h) { h.ui().MenuUISetup(); }, NoElements},
      {"attack tree to the list", &IO::attackSkillTreePanel,
       [](ScreensHarness& h) { h.ui().SkillTreeListUISetup(); },
       [](UIManager& ui) { return TreeElements(ui, 0); }},
      {"defence tree to the list", &IO::defenseSkillTreePanel,
       [](ScreensHarness& h) { h.ui().SkillTreeListUISetup(); },
       [](UIManager& ui) { return TreeElements(ui, 1); }},
      {"tap on get-ready", &IO::HUD,
       [](ScreensHarness& h) {
         // The counts were taken before this call, so preparing the get-ready screen must fade
         // nothing itself. The first frame lets the screen come up before the tap, and the second
         // lets the tap take effect before the triggers are counted again.
         h.ui().GetReadyUISetup();
         h.Frames(1);
         h.Tap();
         h.Frames(1);
       },
       [](UIManager& ui) { return Elements{ui.getReadyIntro}; }},
      // With no panel it expects shown, an operation fades nothing.
      {"shop from stage select", &IO::StageSelect, [](ScreensHarness& h) { h.ui().ShopUISetup(); },
       NoElements},
      {"win from the menu", &IO::MainMenu, [](ScreensHarness& h) { h.ui().SetupWinScreen(); }, NoElements},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each row, so neither panels nor trigger counts carry over from the row
    // before.
    ScreensHarness h;
    h.scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);
    // Lets a panel change begun at the start run out, so that it cannot alter the panels after
    // ShowOnly has set them.
    h.Seconds(kAfterChange);
    h.ShowOnly(h.ui().*c.from);
    // The two arguments may be evaluated in either order, so `faded` must give the same elements
    // before and after `op`. The sets must match exactly: an extra fade fails as a missing one
    // does.
    EXPECT_EQ(FadedBy(h, c.op), Names(c.faded(h.ui())));
  }
}

// Two operations, the second coming while the first one's panel change is pending; the panels left
// at the end tell whether that change was stopped.
struct RecordCase {
  const char* name;
  SceneObject* UIManager::*from;
  std::function<void(UIManager&)> first;
  /// Called 0.2 s after `first`, while its panel change still waits.
  std::function<void(UIManager&)> second;
  // Names of scene objects as ShownPanels gives them, overlays left out.
  std::set<std::string> expected;
};

TEST(ScreenChangeRules, OnlyRecordedChangesAreStoppedAndOnlyByOperationsThatStopThem) {
  // A stopped change neither hides its old panel nor shows its new one. In the last row the change
  // to the list is stopped, so MainMenu stays up and the attack tree joins it. A change that is
  // not stopped still shows its target, so two targets appear where both ran.
  const RecordCase cases[] = {
      // Recorded changes, stopped by the next operation.
      {"the list from the menu is recorded",
       &IO::MainMenu,
       [](UIManager& ui) { ui.SkillTreeListUISetup(); },
       [](UIManager& ui) { ui.StageSelectUISetup(); },
       {"StageSelect"}},
      {"the list from the HUD is recorded",
       &IO::HUD,
       [](UIManager& ui) { ui.SkillTreeListUISetup(); },
       [](UIManager& ui) { ui.GameOverUISetup(); },
       {"GameOverPanel"}},
      {"the list from the win panel is recorded",
       &IO::WinPanel,
       [](UIManager& ui) { ui.SkillTreeListUISetup(); },
       [](UIManager& ui) { ui.StageSelectUISetup(); },
       {"StageSelect"}},
      {"game over is recorded",
       &IO::HUD,
       [](UIManager& ui) { ui.GameOverUISetup(); },
       [](UIManager& ui) { ui.MenuUISetup(); },
       {"MainMenu"}},
      {"the shop is recorded",
       &IO::MainMenu,
       [](UIManager& ui) { ui.ShopUISetup(); },
       [](UIManager& ui) { ui.MenuUISetup(); },
       {"MainMenu"}},
      // Changes that are not recorded run to their end.
      {"the win screen is not recorded",
       &IO::HUD,
       [](UIManager& ui) { ui.SetupWinScreen(); },
       [](UIManager& ui) { ui.StageSelectUISetup(); },
       {"WinPanel"}},
      {"the list from a tree is not recorded",
       &IO::attackSkillTreePanel,
       [](UIManager& ui) { ui.SkillTreeListUISetup(); },
       [](UIManager& ui) { ui.MenuUISetup(); },
       {"AllSkillTreesPanel"}},
      // Operations that do not stop the recorded change first.
      {"the shop does not stop the change to stage select",
       &IO::MainMenu,
       [](UIManager& ui) { ui.StageSelectUISetup(); },
       [](UIManager& ui) { ui.ShopUISetup(); },
       {"StageSelect", "ShopPanel"}},
      {"the win screen does not stop the change to the list",
       &IO::HUD,
       [](UIManager& ui) { ui.SkillTreeListUISetup(); },
       [](UIManager& ui) { ui.SetupWinScreen(); },
       {"AllSkillTreesPanel", "WinPanel"}},
      // The two skill-tree operations stop it, even when they have nothing else to do.
      {"the list operation stops the change to the HUD",
       &IO::StageSelect,
       [](UIManager& ui) { ui.StartGameUISetup(); },
       [](UIManager& ui) { ui.SkillTreeListUISetup(); },
       {"StageSelect"}},
      {"a tree operation stops the change to the list",
       &IO::MainMenu,
       [](UIManager& ui) { ui.SkillTreeListUISetup(); },
       [](UIManager& ui) { ui.SkillTreeUISetup(0); },
       {"MainMenu", "attackSkillTreePanel"}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensHarness h;
    h.Seconds(kAfterChange);
    // Sets the panels directly, without a screen operation, so the start itself leaves no change
    // pending.
    h.ShowOnly(h.ui().*c.from);
    c.first(h.ui());
    // Half of the 0.4 s change: after a wait of 0.4 s or more the first change would be over and
    // there would be nothing left to stop.
    h.Seconds(0.2f);
    c.second(h.ui());
    // The second call comes at 0.2 s, so its change is due at 0.6 s and the first one's at 0.4 s;
    // the check at 0.7 s is past both.
    h.Seconds(kAfterChange);
    EXPECT_EQ(h.ShownPanels(), c.expected);
  }
}

}  // namespace
}  // namespace sl
