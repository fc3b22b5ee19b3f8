/*
 * Checks the game's central manager on a running game: changes of state, pausing, item use, the
 * clean-up between tries, the two timed boosts, shield recovery and the store link. State and
 * quantities are mostly set directly, then an operation is called and its effect read at once or
 * after some simulated time. Boosts and shield recovery count game time, so their tests stop the
 * time scale for a stretch and check that nothing runs on meanwhile. Transitions and boosts are
 * tables, where a new row is a new test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CoreScene.h"
#include "engine/platform/Device.h"
#include "engine/scene/Ref.h"
#include "engine/storage/Prefs.h"
#include "game/stages/EndFlag.h"

namespace sl::testkit {
namespace {

// Each operation that changes the game state, from every state it can be called in.
struct Transition {
  const char* name;
  GameState from;
  std::function<void(CoreHarness&)> op;
  GameState to;
};

class GameStateTransitions : public ::testing::TestWithParam<Transition> {};

TEST_P(GameStateTransitions, LeadToTheirState) {
  CoreHarness h;
  const Transition& t = GetParam();
  // The state is written directly, without the screens that normally lead to it, so an operation
  // is judged only by the state it leaves.
  h.gm().currentState = t.from;
  t.op(h);
  EXPECT_EQ(h.gm().currentState, t.to) << GameStateName(t.from) << " --" << t.name;
}

const Transition kTransitions[] = {
    {"pause from play", GameState::INGAME, [](CoreHarness& h) { h.gm().PauseGame(); }, GameState::PAUSED},
    {"resume", GameState::PAUSED, [](CoreHarness& h) { h.gm().PauseGame(); }, GameState::INGAME},
    // Whatever the state, a pause that is not a resume pauses.
    {"pause from menu", GameState::MENU, [](CoreHarness& h) { h.gm().PauseGame(); }, GameState::PAUSED},
    {"pause from win", GameState::WIN, [](CoreHarness& h) { h.gm().PauseGame(); }, GameState::PAUSED},
    {"stage select", GameState::WIN, [](CoreHarness& h) { h.flow().GoToStageSelect(); }, GameState::MENU},
    {"back to menu", GameState::WIN, [](CoreHarness& h) { h.flow().BackToMenu(); }, GameState::MENU},
    {"give up", GameState::DEAD, [](CoreHarness& h) { h.flow().GiveUp(); }, GameState::MENU},
    {"skill list", GameState::PAUSED, [](CoreHarness& h) { h.flow().UpgradeTurret(); }, GameState::MENU},
    {"shop", GameState::MENU, [](CoreHarness& h) { h.flow().OpenShop(); }, GameState::MENU},
    {"play after get-ready", GameState::MENU, [](CoreHarness& h) { h.flow().ReallyStartTheGame(); },
     GameState::INGAME},
    {"continue", GameState::DEAD, [](CoreHarness& h) { h.flow().ContinueGame(); }, GameState::INGAME},
    {"continue with item", GameState::DEAD, [](CoreHarness& h) { h.flow().ContinueGameWithItem(); },
     GameState::INGAME},
    {"restart", GameState::DEAD, [](CoreHarness& h) { h.flow().Reload(); }, GameState::INGAME},
    {"death", GameState::INGAME, [](CoreHarness& h) { h.flow().Die(); }, GameState::DEAD},
    // StartGame only prepares the stage: the state waits for the get-ready tap.
    {"start from stage select", GameState::MENU, [](CoreHarness& h) { h.flow().StartGame(); },
     GameState::MENU},
    {"next stage from win", GameState::WIN, [](CoreHarness& h) { h.flow().StartGame(); }, GameState::WIN},
};

// Test names may hold only letters, digits and underscores, so "pause from play" becomes
// pause_from_play. Two rows whose names differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Core, GameStateTransitions, ::testing::ValuesIn(kTransitions), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

TEST(GameManager, StartsInMenuAndASecondCopyRemovesItself) {
  CoreHarness h;
  GameManager& first = h.gm();
  EXPECT_EQ(first.currentState, GameState::MENU);
  // Neither value is what a new game starts with, so a copy that took over or reset the first
  // manager would show.
  first.currentState = GameState::INGAME;
  first.playerData.p_level = 7;

  SceneObject& copyObject = h.scene().CreateObject("GameManager (2)");
  copyObject.AddComponent<GameManager>();
  // The Ref turns false once its object is destroyed, which lets the test ask about it after the
  // frame that removes it; the plain reference must not be used then.
  Ref<SceneObject> copy(&copyObject);
  h.Frames(1);
  EXPECT_FALSE(copy) << "the later copy destroys its own object";
  EXPECT_EQ(GameManager::instance, &first);
  EXPECT_EQ(first.currentState, GameState::INGAME);
  EXPECT_EQ(first.playerData.p_level, 7);
}

TEST(GameManager, PauseTwiceReturnsToPlayAndTogglesThePausePanel) {
  CoreHarness h;
  h.gm().currentState = GameState::INGAME;
  h.gm().PauseGame();
  EXPECT_EQ(h.timeScale(), 0.f);
  EXPECT_TRUE(h.ui().pausePanel->activeSelf());
  h.gm().PauseGame();
  EXPECT_EQ(h.gm().currentState, GameState::INGAME);
  EXPECT_EQ(h.timeScale(), 1.f);
  EXPECT_FALSE(h.ui().pausePanel->activeSelf());
}

TEST(GameManager, StageLevelModifierIsTheWholeTens) {
  CoreHarness h;
  // Whole division by ten: 9 gives 0, 10 gives 1 and 45 gives 4.
  const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {45, 4}};
  for (auto [stage, modifier] : cases) {
    h.gm().selectedStageID = stage;
    EXPECT_EQ(h.gm().GetStageLevelModifier(), modifier) << "stage " << stage;
  }
}

TEST(GameManager, RemoveItemTakesTheFirstHeldItemOfTheEffect) {
  CoreHarness h;
  Item second{.ID = 20, .itemQty = 5, .effect = ItemEffect::BONUS_EXP};
  // Appended last, so the catalogue's own BONUS_EXP item is met first in the search.
  h.gm().items.push_back(&second);
  h.item(ItemEffect::BONUS_EXP).itemQty = 0;

  // The first BONUS_EXP item holds none, so the later one pays.
  h.gm().RemoveItem(ItemEffect::BONUS_EXP);
  EXPECT_EQ(second.itemQty, 4);
  h.item(ItemEffect::BONUS_EXP).itemQty = 2;
  h.gm().RemoveItem(ItemEffect::BONUS_EXP);
  EXPECT_EQ(h.item(ItemEffect::BONUS_EXP).itemQty, 1);
  EXPECT_EQ(second.itemQty, 4);

  h.harness().log().Clear();
  // No REMOVE_ADS item is held, so the call logs an error and the quantity stays at 0 instead of
  // going to -1.
  h.gm().RemoveItem(ItemEffect::REMOVE_ADS);
  EXPECT_TRUE(h.harness().log().Contains(LogLevel::Error, "Item REMOVE_ADS not found"));
  EXPECT_EQ(h.item(ItemEffect::REMOVE_ADS).itemQty, 0);
}

TEST(GameManager, CleanUpResetsTheTryButLeavesABlinkingTankAlone) {
  CoreHarness h;
  PlayerMovement& tank = h.tank();
  h.scene().time().SetTimeScale(0);
  h.ui().pausePanel->SetActive(true);
  tank.died = tank.revived = tank.isTripleBullet = tank.isFollow = true;
  // The tank starts in the middle of a blink: not vulnerable while flicking is set. The clean-up
  // must leave vulnerable to the blink, or the protection would end early.
  tank.vulnerable = false;
  tank.flicking = true;
  h.stageRun().currentTimeProgress = 17;
  h.stageRun().progressBar->fillAmount = 0.5f;
  h.stageRun().beginToCount = true;
  Ref<SceneObject> flag(&h.scene().CreateObject("EndFlag"));
  flag->AddComponent<EndFlag>();

  h.gm().CleanUpToPlayAgain();
  h.Frames(1);
  EXPECT_EQ(h.timeScale(), 1.f);
  EXPECT_FALSE(h.ui().pausePanel->activeSelf());
  EXPECT_FALSE(tank.died || tank.revived || tank.isTripleBullet || tank.isFollow);
  EXPECT_FALSE(tank.vulnerable) << "the blink sets it when it ends";
  EXPECT_FALSE(flag) << "the finish flag is removed";
  EXPECT_EQ(h.stageRun().currentTimeProgress, 0);
  EXPECT_EQ(h.stageRun().progressBar->fillAmount, 0.f);
  EXPECT_FALSE(h.stageRun().beginToCount);

  // Without a blink nothing would restore it later, so here the clean-up itself makes the tank
  // vulnerable.
  tank.flicking = false;
  h.gm().CleanUpToPlayAgain();  // and without a flag in the scene
  EXPECT_TRUE(tank.vulnerable);
}

// The two boosts behave alike; each case names its flag, badge, timer and item.
struct Boost {
  const char* name;
  ItemEffect item;
  // Pointers to members let one test body serve both boosts; they are applied with .* to the
  // manager, or for the badge to the UIManager, of the running harness.
  void (GameManager::*use)();
  bool GameManager::*active;
  float GameManager::*sample;
  float (GameManager::*secondsLeft)() const;
  SceneObject* UIManager::*badge;
  const char* pref;
};

const Boost kBoosts[] = {
    {"doubleExp", ItemEffect::BONUS_EXP, &GameManager::UseDoubleExp, &GameManager::doubleExpActive,
     &GameManager::t_dExp, &GameManager::DoubleExpSecondsLeft, &UIManager::doubleExpText,
     GameManager::kPrefDoubleExp},
    {"dropUp", ItemEffect::DROP_UP, &GameManager::UseDropUp, &GameManager::dropPlusActive,
     &GameManager::t_dUp, &GameManager::DropUpSecondsLeft, &UIManager::dropPlusText,
     GameManager::kPrefDropUp},
};

class Boosts : public ::testing::TestWithParam<Boost> {};

// Two items pay for two uses. Ten seconds after the first, 20 s remain; the second use sets 30
// again, not 50, so the boost is still on after 29.9 s and off after 30.1 s.
TEST_P(Boosts, RestartAt30SecondsAndConsumeAnItemEachTime) {
  const Boost& b = GetParam();
  CoreHarness h;
  GameManager& gm = h.gm();
  h.item(b.item).itemQty = 2;
  gm.currentState = GameState::INGAME;

  (gm.*b.use)();
  EXPECT_TRUE(gm.*b.active);
  EXPECT_FLOAT_EQ(gm.*b.sample, 30.f);
  EXPECT_EQ(h.item(b.item).itemQty, 1);
  h.Seconds(10);
  EXPECT_NEAR(gm.*b.sample, 20.f, 0.05f) << "sampled every frame in play";
  EXPECT_TRUE((h.ui().*b.badge)->activeSelf());

  (gm.*b.use)();  // while running: starts again at 30, the times are not added
  EXPECT_FLOAT_EQ((gm.*b.secondsLeft)(), 30.f);
  EXPECT_EQ(h.item(b.item).itemQty, 0);

  h.Seconds(29.9f);
  EXPECT_TRUE(gm.*b.active);
  h.Seconds(0.2f);
  EXPECT_FALSE(gm.*b.active) << "ended 30 s after the second use";
  h.Frames(1);
  EXPECT_FALSE((h.ui().*b.badge)->activeSelf());
}

TEST_P(Boosts, StandStillAtTimeScaleZeroAndStartEvenWithoutAnItem) {
  const Boost& b = GetParam();
  CoreHarness h;
  GameManager& gm = h.gm();
  h.harness().log().Clear();
  (gm.*b.use)();
  EXPECT_TRUE(h.harness().log().Contains(LogLevel::Error,
                                         std::string("Item ") + ItemEffectName(b.item) + " not found"));
  EXPECT_TRUE(gm.*b.active) << "the boost starts though no item was held";

  h.Seconds(5);
  h.scene().time().SetTimeScale(0);
  // About 25 s remain. The frozen minute is longer than that, so a boost counting real time would
  // have ended within it.
  const float left = (gm.*b.secondsLeft)();
  h.Seconds(60);
  EXPECT_FLOAT_EQ((gm.*b.secondsLeft)(), left);
  EXPECT_TRUE(gm.*b.active);
  h.scene().time().SetTimeScale(1);
  h.Seconds(left + 0.1f);
  EXPECT_FALSE(gm.*b.active);
}

TEST_P(Boosts, OutsidePlayTheBadgeIsLeftAloneAndTheSampleKept) {
  const Boost& b = GetParam();
  CoreHarness h;
  GameManager& gm = h.gm();
  (gm.*b.use)();
  (h.ui().*b.badge)->SetActive(false);
  // The game is still in the menu, where frames neither refresh the sample nor show the badge
  // again, although the boost itself runs on.
  h.Seconds(5);
  EXPECT_FLOAT_EQ(gm.*b.sample, 30.f) << "sampled only in play";
  EXPECT_FALSE((h.ui().*b.badge)->activeSelf());
}

TEST_P(Boosts, AreReArmedAtTheNextStartWithTheTrueRemainder) {
  const Boost& b = GetParam();
  CoreHarness h;
  (h.gm().*b.use)();  // used in the menu: the sample would still say 30
  // 30 - 12 leaves 18 s, the figure expected both in the stored preference and in the re-armed
  // boost.
  h.Seconds(12);
  h.Restart();  // the quit save stores what truly remains
  EXPECT_NEAR(h.scene().prefs().GetFloat(b.pref), 18.f, 0.05f);
  EXPECT_TRUE(h.gm().*b.active);
  EXPECT_NEAR((h.gm().*b.secondsLeft)(), 18.f, 0.05f);

  h.Seconds(18.1f);
  EXPECT_FALSE(h.gm().*b.active);
  h.Restart();  // an ended boost stores 0 and is not re-armed
  // The default of -1 tells a stored 0 from a preference that was never written.
  EXPECT_EQ(h.scene().prefs().GetFloat(b.pref, -1), 0.f);
  EXPECT_FALSE(h.gm().*b.active);
}

INSTANTIATE_TEST_SUITE_P(Core, Boosts, ::testing::ValuesIn(kBoosts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameManager, ShieldRecoveryWaitsTheReducedTimeAndRestartsOnASecondBreak) {
  CoreHarness h;
  PlayerMovement& tank = h.tank();
  h.Frames(1);  // the profile's stats are given to the tank before the first frame
  // The value is the share of the 30 s that is waited, not the share taken off: 30 x 0.95 = 28.5.
  tank.shieldRecoverReductionPercent = 0.95f;
  h.gm().ShieldCooldown();
  EXPECT_FLOAT_EQ(h.gm().ShieldRecoverySecondsLeft(), 28.5f);

  // 8.5 s would remain here; the second break puts the wait back to the full 28.5.
  h.Seconds(20);
  h.gm().ShieldCooldown();  // a second break starts the wait again
  EXPECT_FLOAT_EQ(h.gm().ShieldRecoverySecondsLeft(), 28.5f);

  h.scene().time().SetTimeScale(0);
  h.Seconds(40);
  EXPECT_FALSE(tank.shield) << "the recovery stands still while play is frozen";
  h.scene().time().SetTimeScale(1);
  // 28.4 s is just short of the wait and 0.2 more passes it, so the frozen 40 s must not have
  // counted.
  h.Seconds(28.4f);
  EXPECT_FALSE(tank.shield);
  h.Seconds(0.2f);
  EXPECT_TRUE(tank.shield);
  EXPECT_EQ(tank.shieldValue, 1.f);
}

// A factor of 0 is taken as no reduction; multiplied in, it would bring the shield back at once.
TEST(GameManager, ShieldRecoveryWithAZeroFactorWaits30Seconds) {
  CoreHarness h;
  h.tank().shieldRecoverReductionPercent = 0;
  h.gm().ShieldCooldown();
  EXPECT_FLOAT_EQ(h.gm().ShieldRecoverySecondsLeft(), 30.f);
}

}  // namespace
}  // namespace sl::testkit

namespace sl::testkit {
namespace {

TEST(GameManager, RateUsOpensTheStorePageThroughTheDevice) {
  CoreHarness h;
  h.gm().RateUs();
  // ASSERT ends the test on an empty list, which the index below would read past.
  ASSERT_EQ(h.scene().device().openedUrls().size(), 1u);
  // The package id macro must expand to a string literal, as it is joined to the text before it at
  // compile time.
  EXPECT_EQ(h.scene().device().openedUrls()[0], "market://details?id=" SIXLANES_STORE_PACKAGE_ID);
}

}  // namespace
}  // namespace sl::testkit
