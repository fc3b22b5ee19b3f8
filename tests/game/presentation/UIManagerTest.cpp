// The screen manager: the moves between screens, the recorded panel change, real-time changes,
// the skill-point badges and the get-ready dismissal.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ScreensScene.h"
#include "engine/automation/Inspect.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/progression/ComboHandler.h"

namespace sl {
namespace {

using testkit::kAfterChange;
using testkit::ScreensHarness;

TEST(UIManager, StartsOnTheLanguagePanelAndOpensTheMenuOnceTheTablesAreReady) {
  ScreensHarness h;
  EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"LanguagePanel"});
  EXPECT_FALSE(h.Shown(h.ui().pausePanel));
  EXPECT_FALSE(h.Shown(h.ui().colorMiniPanel));
  EXPECT_FALSE(h.Shown(h.ui().optionsPanel));
  EXPECT_FALSE(h.Shown(h.ui().inventoryPanel));
  EXPECT_FALSE(h.Shown(h.objects().tutorial.panel));

  // The first frame runs the start-up routine: the tables are ready, so the language panel goes
  // at once and the menu follows 0.4 s of real time later.
  h.Frames(1);
  // The set is empty rather than holding the menu: for 0.4 s after the language panel goes, no
  // screen is up. The two waits below bracket that delay, since 0.3 s is still inside it and 0.3 +
  // 0.15 = 0.45 s is just past it.
  EXPECT_TRUE(h.ShownPanels().empty());
  h.Seconds(0.3f);
  EXPECT_TRUE(h.ShownPanels().empty());
  h.Seconds(0.15f);
  EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"MainMenu"});
}

// One row of the move table. Rows that leave out the last two fields run with MENU before and
// after, so they also check that the move doesn't touch the game state.
struct Move {
  const char* name;
  /// The screen the move starts from (set up directly).
  SceneObject* UIManager::*from;
  /// The operations, with a completed panel change between any two.
  std::vector<std::function<void(UIManager&)>> steps;
  // Compared as an exact set, so a panel left showing by mistake fails the row just as a missing
  // one does.
  std::set<std::string> expected;
  // Written straight into the game manager before the first step. The win and skill-list rows
  // leave it at MENU, so a different stateAfter there can only have been set by the steps.
  GameState stateBefore = GameState::MENU;
  GameState stateAfter = GameState::MENU;
};

void Menu(UIManager& ui) { ui.MenuUISetup(); }
void StageSelect(UIManager& ui) { ui.StageSelectUISetup(); }
// Both calls run with no time between them, so the get-ready request is made while the change to
// the HUD is still under way.
void StartAndGetReady(UIManager& ui) {
  ui.StartGameUISetup();
  ui.GetReadyUISetup();
}
void GameOver(UIManager& ui) { ui.GameOverUISetup(); }
void Shop(UIManager& ui) { ui.ShopUISetup(); }
void SkillList(UIManager& ui) { ui.SkillTreeListUISetup(); }
void Win(UIManager& ui) { ui.SetupWinScreen(); }
void AttackTree(UIManager& ui) { ui.SkillTreeUISetup(0); }
void DefenseTree(UIManager& ui) { ui.SkillTreeUISetup(1); }

TEST(UIManager, EveryScreenMoveEndsOnItsScreen) {
  using IO = UIManager;
  // Most rows swap one panel for another. The rows that pass through the skill list check its
  // memory: from WinPanel, the steps list, tree, list, menu must end on WinPanel with state WIN,
  // so reopening the list from a tree must not overwrite the origin. The last rows start from a
  // screen the operation doesn't expect. Game over still brings its panel up and leaves MainMenu
  // showing beside it, while shop and win change nothing.
  const Move moves[] = {
      {"language to menu", &IO::LanguagePanel, {Menu}, {"MainMenu"}},
      {"menu to stage select", &IO::MainMenu, {StageSelect}, {"StageSelect"}},
      {"menu to shop", &IO::MainMenu, {Shop}, {"ShopPanel"}},
      {"menu to skill list", &IO::MainMenu, {SkillList}, {"AllSkillTreesPanel"}},
      {"stage select to menu", &IO::StageSelect, {Menu}, {"MainMenu"}},
      {"stage select to play", &IO::StageSelect, {StartAndGetReady}, {"HUD", "getReadyPanel"}},
      {"HUD to menu", &IO::HUD, {Menu}, {"MainMenu"}, GameState::INGAME, GameState::INGAME},
      {"HUD to game over", &IO::HUD, {GameOver}, {"GameOverPanel"}, GameState::DEAD, GameState::DEAD},
      {"HUD to win", &IO::HUD, {Win}, {"WinPanel"}, GameState::WIN, GameState::WIN},
      {"game over to play", &IO::GameOverPanel, {StartAndGetReady}, {"HUD", "getReadyPanel"}},
      {"game over to menu", &IO::GameOverPanel, {Menu}, {"MainMenu"}},
      {"win to play", &IO::WinPanel, {StartAndGetReady}, {"HUD", "getReadyPanel"}},
      {"win to stage select", &IO::WinPanel, {StageSelect}, {"StageSelect"}},
      {"shop to menu", &IO::ShopPanel, {Menu}, {"MainMenu"}},
      {"skill list to attack tree", &IO::AllSkillTreesPanel, {AttackTree}, {"attackSkillTreePanel"}},
      {"skill list to defence tree", &IO::AllSkillTreesPanel, {DefenseTree}, {"defenseSkillTreePanel"}},
      {"attack tree back to the list", &IO::attackSkillTreePanel, {SkillList}, {"AllSkillTreesPanel"}},
      {"defence tree back to the list", &IO::defenseSkillTreePanel, {SkillList}, {"AllSkillTreesPanel"}},
      // The list remembers where it was opened from.
      {"menu, list, back to menu", &IO::MainMenu, {SkillList, Menu}, {"MainMenu"}},
      {"paused HUD, list, back to the paused HUD",
       &IO::HUD,
       {SkillList, Menu},
       {"HUD"},
       GameState::MENU,
       GameState::PAUSED},
      {"win, list, back to win",
       &IO::WinPanel,
       {SkillList, Menu},
       {"WinPanel"},
       GameState::MENU,
       GameState::WIN},
      {"win, list, tree, list, back to win",
       &IO::WinPanel,
       {SkillList, AttackTree, SkillList, Menu},
       {"WinPanel"},
       GameState::MENU,
       GameState::WIN},
      // Edge cases of single operations.
      {"game over from a hidden HUD still swaps", &IO::MainMenu, {GameOver}, {"MainMenu", "GameOverPanel"}},
      {"shop only from the menu", &IO::StageSelect, {Shop}, {"StageSelect"}},
      {"win only from the HUD", &IO::MainMenu, {Win}, {"MainMenu"}},
      {"a tree number other than 0 or 1 keeps the list",
       &IO::AllSkillTreesPanel,
       {[](UIManager& ui) { ui.SkillTreeUISetup(2); }},
       {"AllSkillTreesPanel"}},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    // A fresh scene for each row, because the manager remembers where the skill list was opened
    // from and that must not carry over into the next row.
    ScreensHarness h;
    h.Seconds(kAfterChange);  // start-up is over
    // Has to come after the start-up wait, or the start-up routine would still bring up the main
    // menu over the screen set here.
    h.ShowOnly(h.ui().*move.from);
    h.gm().currentState = move.stateBefore;
    for (const auto& step : move.steps) {
      step(h.ui());
      // Lets the swap finish before the next step. A step picks its move from the panel that is
      // showing, and a newer recorded change would cancel one still running.
      h.Seconds(kAfterChange);
    }
    EXPECT_EQ(h.ShownPanels(), move.expected);
    EXPECT_EQ(h.gm().currentState, move.stateAfter);
  }
}

TEST(UIManager, TheSkillListOpenedFromPlayReturnsToThePausedHud) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().HUD);
  h.gm().currentState = GameState::PAUSED;
  h.ui().SetupPauseMenuUI(true);

  h.ui().SkillTreeListUISetup();
  // True as soon as the list is requested, before the panels have swapped.
  EXPECT_TRUE(h.ui().wasInGame());
  h.Seconds(kAfterChange);
  EXPECT_FALSE(h.Shown(h.ui().pausePanel));  // it lies inside the hidden HUD

  h.ui().MenuUISetup();
  EXPECT_FALSE(h.ui().wasInGame());
  // The paused state is back at once, while the HUD itself only returns after the change below.
  EXPECT_EQ(h.gm().currentState, GameState::PAUSED);
  h.Seconds(kAfterChange);
  EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"HUD"});
  // Nothing has called SetupPauseMenuUI again, so the pause panel kept its own active state inside
  // the hidden HUD and reappears with it.
  EXPECT_TRUE(h.Shown(h.ui().pausePanel));
}

TEST(UIManager, LeavingTheHudForTheMenuCancelsTheCombo) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().HUD);
  ComboHandler& combo = *ComboHandler::instance;
  // Set directly instead of through hits, so no combo timer is running. With no time passing
  // before the checks either, only MenuUISetup can have cleared the count and hidden the panel.
  combo.combo = 12;
  combo.comboPanel->SetActive(true);
  h.ui().MenuUISetup();
  EXPECT_EQ(combo.combo, 0);
  EXPECT_FALSE(combo.comboPanel->activeSelf());
}

TEST(UIManager, ANewerRecordedChangeCancelsTheEarlierSwap) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().StageSelect);

  h.ui().StartGameUISetup();  // stage select to HUD, recorded
  // Short of the swap, which comes more than 0.33 s into a change. The stage select is therefore
  // still showing, and the next call finds it as the panel to leave.
  h.Seconds(0.2f);
  h.ui().MenuUISetup();  // stage select to menu, recorded: the swap to the HUD never happens
  h.Seconds(kAfterChange);
  EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"MainMenu"});
}

TEST(UIManager, AStoppedChangeLeavesBothPanelsAsTheyWere) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().MainMenu);
  // This change would bring up the stage select if it were left to finish. Stopped at 0.2 s it has
  // not swapped anything yet, so the main menu must still be the only screen afterwards.
  h.ui().StageSelectUISetup();
  h.Seconds(0.2f);
  h.ui().MenuUISetup();  // nothing to leave: it only stops the recorded change
  h.Seconds(kAfterChange);
  EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"MainMenu"});
}

TEST(UIManager, UnrecordedChangesAreNotStopped) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().AllSkillTreesPanel);
  // The counterpart of the test above: here the later call must not stop the running change. If it
  // did, the skill list would still be showing at the end in place of the attack tree.
  h.ui().SkillTreeUISetup(0);   // not recorded
  h.ui().StageSelectUISetup();  // stops the recorded change only
  h.Seconds(kAfterChange);
  EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"attackSkillTreePanel"});
}

TEST(UIManager, PanelChangesRunInRealTimeWhilePaused) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().HUD);
  // Game time stands still from here, so a change that waited on it would never finish and the HUD
  // would stay up.
  h.scene().time().SetTimeScale(0);
  h.ui().SkillTreeListUISetup();
  h.Seconds(kAfterChange);
  EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"AllSkillTreesPanel"});
}

TEST(UIManager, LeavingATreeHidesTheOtherTreeAtOnce) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().attackSkillTreePanel);
  h.ui().ToggleSkillPanels(true);
  h.ui().SkillTreeListUISetup();
  // Checked with no time passed. The other tree goes immediately, while the tree being left stays
  // up because it still has to fade out.
  EXPECT_FALSE(h.Shown(h.ui().defenseSkillTreePanel));
  EXPECT_TRUE(h.Shown(h.ui().attackSkillTreePanel));
  h.Seconds(kAfterChange);
  EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"AllSkillTreesPanel"});
}

// Into a stage from the win screen, the game-over screen or the stage select: the outgoing panel
// fades out alone, then the HUD and the get-ready screen show and fade in; never two screens'
// texts at once.
TEST(UIManager, TheGetReadyScreenComesOnceTheOutgoingPanelHasGone) {
  // A pointer to member picks the panel, since every pass builds its own harness and so has its
  // own manager and panels.
  for (SceneObject* UIManager::*from :
       {&UIManager::WinPanel, &UIManager::GameOverPanel, &UIManager::StageSelect}) {
    ScreensHarness h;
    h.Seconds(kAfterChange);
    SceneObject* panel = h.ui().*from;
    h.ShowOnly(panel);
    h.ui().StartGameUISetup();
    h.ui().GetReadyUISetup();
    float alpha = 1;
    for (int frame = 0; frame < 20; ++frame) {  // the first 0.33 s
      EXPECT_EQ(h.ShownPanels(), (std::set<std::string>{panel->name()})) << frame;
      const float now = InspectObject(*panel)["alpha"].get<float>();
      // Less than or equal, because the alpha need not move on every frame. It must never rise.
      EXPECT_LE(now, alpha) << panel->name() << " fades out, frame " << frame;
      alpha = now;
      h.Frames(1);
    }
    // Needed beside the check in the loop, which a panel that never faded at all would also pass.
    EXPECT_LT(alpha, 0.3f) << panel->name();
    // About 0.43 s in: past the swap, yet before the fade-in is complete, so the new screens are
    // up while their alpha is still below 1.
    h.Seconds(0.1f);
    EXPECT_EQ(h.ShownPanels(), (std::set<std::string>{"HUD", "getReadyPanel"})) << panel->name();
    EXPECT_LT(InspectObject(*h.ui().getReadyPanel)["alpha"].get<float>(), 1) << "it fades in";
    h.Seconds(0.3f);
    EXPECT_EQ(InspectObject(*h.ui().getReadyPanel)["alpha"].get<float>(), 1);
    EXPECT_EQ(InspectObject(*panel)["alpha"].get<float>(), 1) << "a hidden panel is whole for next time";
  }
}

TEST(UIManager, StageSelectAlwaysRefreshesTheBestCombo) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  // Stored behind the manager's back, so the label can only show 42 if StageSelectUISetup reads
  // the preference again.
  h.scene().prefs().SetInt("combo", 42);
  h.ShowOnly(h.ui().HUD);  // neither the menu nor the win panel
  h.ui().StageSelectUISetup();
  // Read straight after the call: the text is refreshed at once, without waiting for a panel
  // change.
  EXPECT_EQ(h.ui().comboText->text, "Max Combo: 42");
}

TEST(UIManager, SkillPointBadgesShowTheUnspentPointsOrHide) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  // Guards the loops below, which would pass without checking anything if the lists were empty.
  ASSERT_GE(h.ui().spDisplayText.size(), 3u);
  ASSERT_GE(h.ui().spCountText.size(), 2u);
  for (TextLabel* label : h.ui().spDisplayText)
    EXPECT_EQ(label->text, std::to_string(h.gm().playerData.p_currentSP)) << "badges start from the profile";

  h.gm().playerData.p_currentSP = 0;
  h.ui().RefreshSkillPoints();
  // The parent is what gets hidden, so the whole badge disappears and not just its number.
  for (TextLabel* label : h.ui().spDisplayText) EXPECT_FALSE(label->gameObject().parent()->activeSelf());
  for (TextLabel* label : h.ui().spCountText) {
    EXPECT_TRUE(label->gameObject().parent()->activeSelf()) << "a count beside its caption shows 0";
    EXPECT_EQ(label->text, "0");
  }

  h.gm().playerData.p_currentSP = 3;
  h.ui().SetupPauseMenuUI(true);  // showing the pause panel refreshes them
  for (TextLabel* label : h.ui().spDisplayText) {
    // The zero case above hid these parents, so the refresh has to show them again as well as set
    // the text.
    EXPECT_TRUE(label->gameObject().parent()->activeSelf());
    EXPECT_EQ(label->text, "3");
  }
}

TEST(UIManager, OverlaysToggleWithoutAPanelChange) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  struct Case {
    void (UIManager::*toggle)();
    SceneObject* UIManager::*panel;
  };
  // No time passes between a toggle and its check, so each overlay has to open and close
  // immediately, with the main menu still the only screen afterwards.
  for (const Case& c : {Case{&UIManager::ToggleColorMiniPanel, &UIManager::colorMiniPanel},
                        Case{&UIManager::ToggleOptionsPanel, &UIManager::optionsPanel},
                        Case{&UIManager::ToggleInventoryPanel, &UIManager::inventoryPanel}}) {
    SceneObject* panel = h.ui().*c.panel;
    SCOPED_TRACE(panel->name());
    (h.ui().*c.toggle)();
    EXPECT_TRUE(h.Shown(panel));
    (h.ui().*c.toggle)();
    EXPECT_FALSE(h.Shown(panel));
    EXPECT_EQ(h.ShownPanels(), std::set<std::string>{"MainMenu"});
  }
}

TEST(UIManager, TheMenuTitleStepsBackWhileASchemeIsChosen) {
  ScreensHarness h;
  h.Seconds(1.5f);
  const auto alpha = [&] { return InspectObject(*h.ui().title)["alpha"].get<float>(); };
  // Fatal if it fails: unless the title starts at full alpha, the dimming and the return below
  // prove nothing.
  ASSERT_FLOAT_EQ(alpha(), 1);
  h.ui().ToggleColorMiniPanel();
  h.Seconds(kAfterChange);
  EXPECT_LT(alpha(), 0.01f) << "under the paint card's own title";
  h.ui().ToggleColorMiniPanel();
  h.Seconds(1.5f);  // the title's fade-in is slower than a panel change
  EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST(UIManager, OneTapOnGetReadyStartsTheStageOnceHalfASecondLater) {
  ScreensHarness h;
  h.scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);  // no tutorial panel freezing time after the start
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().StageSelect);
  StartAndGetReady(h.ui());
  h.Seconds(kAfterChange);

  h.Tap();
  EXPECT_TRUE(h.Shown(h.ui().getReadyPanel));
  // The tap only begins the wait. The stage starts, and the state changes, when that wait is over.
  EXPECT_EQ(h.gm().currentState, GameState::MENU);
  h.Seconds(0.2f);
  h.Tap();  // ignored: the dismissal is already running
  // 0.2 + 0.35 = 0.55 s after the first tap, but only 0.35 s after the second. A second tap that
  // restarted the half second would leave the screen up until 0.7 s and fail here.
  h.Seconds(0.35f);
  EXPECT_FALSE(h.Shown(h.ui().getReadyPanel));
  EXPECT_EQ(h.gm().currentState, GameState::INGAME);

  // A second dismissal would start the stage again when its own half second is over.
  h.gm().currentState = GameState::MENU;
  // Runs to 1.15 s after the first tap, well past the 0.7 s at which a dismissal begun by the
  // second tap would set INGAME again.
  h.Seconds(0.6f);
  EXPECT_EQ(h.gm().currentState, GameState::MENU);
}

TEST(UIManager, TheGetReadyWaitIsInGameTime) {
  ScreensHarness h;
  h.Seconds(kAfterChange);
  h.ShowOnly(h.ui().HUD);
  h.ui().GetReadyUISetup();
  h.Frames(1);
  h.scene().time().SetTimeScale(0);
  h.Tap();
  // Twice the half-second wait in real time. With the time scale at 0 none of it counts, so the
  // screen must still be there.
  h.Seconds(1);
  EXPECT_TRUE(h.Shown(h.ui().getReadyPanel));
  h.scene().time().SetTimeScale(1);
  h.Seconds(kAfterChange);
  EXPECT_FALSE(h.Shown(h.ui().getReadyPanel));
}

TEST(UIManager, ASecondScreenManagerRemovesItself) {
  ScreensHarness h;
  UIManager* first = UIManager::instance;
  SceneObject& copy = h.scene().CreateObject("UIManager copy");
  copy.AddComponent<UIManager>();
  // Gives the copy a frame to notice the existing manager and go.
  h.Frames(1);
  EXPECT_EQ(UIManager::instance, first);
  // The whole object is gone, not only its component, and the instance still points at the first
  // manager.
  EXPECT_EQ(h.scene().FindByName("UIManager copy"), nullptr);
}

}  // namespace
}  // namespace sl
