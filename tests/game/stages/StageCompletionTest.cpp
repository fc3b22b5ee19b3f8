// A stage from the get-ready screen to the win screen, the scoring, the finish flag's rules and the
// get-ready set-up, through the real scene.
#include <gtest/gtest.h>

#include "StagesHarness.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/core/LevelUPTracker.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/PlayerMovement.h"
#include "game/scene/EnemiesBuilder.h"
#include "game/scene/StateReport.h"
#include "game/stages/EndFlag.h"
#include "game/stages/GetReadyMilestones.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StagesData.h"

namespace sl::testkit {
namespace {

namespace fs = std::filesystem;

// Read through the static pointer on each call, so a test that builds several harnesses or calls
// Restart keeps no reference to one scene's manager.
StageProgressManager& RunManager() { return *StageProgressManager::instance; }
// Both lookups are dereferenced unchecked: the scene must hold an object tagged Player with a
// PlayerMovement on it.
PlayerMovement& Tank(StagesHarness& h) {
  return *h.scene().FindWithTag("Player")->GetComponent<PlayerMovement>();
}

// The run waits on conditions with an upper limit instead of fixed times, so a change in travel
// time or spawn order does not break it while the flag still comes within the limit.
TEST(StageCompletion, AScriptedRunPlaysStageOneToTheFlagSeesTheWinScreenAndGoesOn) {
  StagesHarness h;
  h.EnterPlay();
  EXPECT_EQ(RunManager().titleTextEnterStage->text, "Stage 1");
  Tank(h).vulnerable = false;  // the run is about the flag, not about dodging
  ASSERT_TRUE(h.h().Until([&] { return h.gm().currentState == GameState::WIN; }, 60)) << "no flag crossed";
  EXPECT_FALSE(RunManager().pauseButton->interactable) << "no pause between the crossing and the end";
  // Copied now, because the completion that runs a little later sets both counters back to zero;
  // the win report must show what they held at the crossing.
  const int destroyed = RunManager().myDestruction;
  const int hits = RunManager().myDamage;
  const int milestone = StagesData::instance->stages[0].enemiesMilestone;

  ASSERT_TRUE(h.h().Until([] { return RunManager().presentationDone(); }, 6));
  nlohmann::json state;
  WriteGameState(h.scene(), state);
  const nlohmann::json& win = state["win"];
  EXPECT_EQ(win["title"], "Stage 1\nComplete");
  EXPECT_EQ(win["enemiesDefeated"], std::to_string(destroyed));
  EXPECT_EQ(win["damageTaken"], std::to_string(hits));
  // The stage itself gives one star, and each comparison adds 0 or 1. With a milestone of 10, 12
  // destroyed and one hit make 1 + 1 + 0 = 2.
  const int stars = 1 + (destroyed >= milestone) + (hits == 0);
  EXPECT_EQ(win["starsCounter"], stars);
  // Earned stars fill from the left by count and are not tied to one goal each: two stars mean
  // entries 0 and 1, whichever goal was missed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(win["stars"][i]["earned"], i < stars) << i;
  EXPECT_EQ(state["panels"]["WinPanel"], true);
  EXPECT_EQ(h.record(0).status, StageStatus::COMPLETE);
  // Ids count from zero and titles from one, so completing record 0, "Stage 1", opens record 1 and
  // selects it.
  EXPECT_EQ(h.record(1).status, StageStatus::AVAILABLE);
  EXPECT_EQ(h.gm().selectedStageID, 1);
  EXPECT_EQ(h.record(0).selected, false) << "the selection moved with its flag";

  // The buttons come back once the tank has driven off.
  ASSERT_TRUE(h.h().Until([] { return RunManager().bottomButtons->activeInHierarchy(); }, 8));
  EXPECT_TRUE(RunManager().nextButton->activeSelf());
  h.Press("win_buttonNext");
  h.h().Seconds(1);
  EXPECT_EQ(RunManager().titleTextEnterStage->text, "Stage 2");
  // The crossing switched the pause button off; the next attempt has to switch it on again, or the
  // player could not pause from stage 2 on.
  EXPECT_TRUE(RunManager().pauseButton->interactable);
  EXPECT_EQ(h.gm().selectedStageID, 1);

  // The restart quits and loads again, so the records below have been through the saved file. The
  // meter is compared with this run's own result, since the number destroyed is not fixed in
  // advance.
  h.Restart();
  EXPECT_EQ(h.record(0).status, StageStatus::COMPLETE);
  EXPECT_EQ(h.record(0).destroyMeter, destroyed >= milestone);
  EXPECT_EQ(h.record(1).status, StageStatus::AVAILABLE);
  EXPECT_EQ(h.gm().selectedStageID, 1);
  EXPECT_TRUE(h.button(0).gameObject().activeSelf());
  EXPECT_TRUE(h.button(1).gameObject().activeSelf());
  // Completing one stage opens only the one after it; the third is still locked, and a locked
  // stage's button is hidden.
  EXPECT_FALSE(h.button(2).gameObject().activeSelf());
}

/// The completion of stage `stage` with these counts, on the win screen's state, run to its end.
void Complete(StagesHarness& h, int stage, int destroyed, int hits, int expLevel = 0) {
  // A locked stage is opened first; any other status is written back as it is, so a COMPLETE stage
  // stays COMPLETE and can be used for a replay.
  h.stages().UpdateStageStatus(
      stage, h.record(stage).status == StageStatus::LOCKED ? StageStatus::AVAILABLE : h.record(stage).status);
  h.stages().Highlight(stage);
  // No flag is crossed here, so the state is set by hand. Callers that go on to DoubleExp need
  // WIN, as it pays nothing in another state such as MENU.
  h.gm().currentState = GameState::WIN;
  h.gm().expLevel = expLevel;
  // Both counts have to be in place before EndStage, which scores them; they read zero once the
  // completion has run.
  RunManager().myDestruction = destroyed;
  RunManager().myDamage = hits;
  RunManager().EndStage();
  // Just past the end of the presentation, which with three stars is still unfinished at 3.9 s and
  // done at 4.1 s.
  h.h().Seconds(4.1f);
}

// The counts go in, the rest is expected. In each row stars equals 1 + destroyMeter + noDamage.
struct ScoreCase {
  const char* what;
  int destroyed, hits;
  int stars;
  bool destroyMeter, noDamage;
};

TEST(StageCompletion, TheScoreTheStarsAndTheRecord) {
  // 10 and 9 destroyed lie on the two sides of the milestone of 10: reaching it exactly counts,
  // one fewer does not.
  const ScoreCase cases[] = {
      {"12 destroyed for a milestone of 10, one hit", 12, 1, 2, true, false},
      {"no hit, the milestone missed", 3, 0, 2, false, true},
      {"no hit and the milestone", 10, 0, 3, true, true},
      {"hits and the milestone missed", 9, 4, 1, false, false},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each row: a completion opens stage 5 and selects it, so in a shared scene
    // the checks on record 5 would already hold before the second row ran.
    StagesHarness h;
    // Set by hand so that the rows do not depend on the catalogue's own milestone for this stage.
    StagesData::instance->stages[4].enemiesMilestone = 10;
    Complete(h, 4, c.destroyed, c.hits);
    EXPECT_EQ(RunManager().enemiesDefeatedText->text, std::to_string(c.destroyed));
    EXPECT_EQ(RunManager().damageTakenText->text, std::to_string(c.hits));
    EXPECT_EQ(RunManager().stars_counter, c.stars);
    // A star that was not earned is drawn in half-transparent white. With 2 stars, images 0 and 1
    // have the completed colour and image 2 is faded.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(RunManager().stars[i]->color,
                i < c.stars ? RunManager().completedColor : Color(1, 1, 1, 0.5f))
          << i;
    const StageData& r = h.record(4);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.destroyMeter, c.destroyMeter);
    EXPECT_EQ(r.noDamage, c.noDamage);
    EXPECT_EQ(h.record(5).status, StageStatus::AVAILABLE);
    EXPECT_EQ(h.gm().selectedStageID, 5);
    // The counters are cleared by the completion itself, so nothing of this run is left for the
    // next stage to count.
    EXPECT_EQ(RunManager().myDestruction, 0);
    EXPECT_EQ(RunManager().myDamage, 0);
  }
}

TEST(StageCompletion, ThePresentationTakesFourSecondsWithThreeStars) {
  StagesHarness h;
  h.gm().currentState = GameState::WIN;
  RunManager().EndStage();
  // Checked before a frame has run: EndStage itself hides the title and the buttons, so the old
  // screen does not flash up before the presentation.
  EXPECT_FALSE(RunManager().titleText->gameObject().activeSelf());
  EXPECT_FALSE(RunManager().bottomButtons->activeSelf());
  // 3.9 s and then 0.2 s more put the end of the presentation between 3.9 and 4.1 s. The upgrade
  // button stays hidden until then.
  h.h().Seconds(3.9f);
  EXPECT_FALSE(RunManager().presentationDone());
  EXPECT_FALSE(RunManager().upgradeButton->activeSelf());
  h.h().Seconds(0.2f);
  EXPECT_TRUE(RunManager().presentationDone());
  EXPECT_TRUE(RunManager().upgradeButton->activeSelf());
  EXPECT_TRUE(RunManager().doubleExpButton->activeSelf());

  // The next attempt starts with no presentation done, so a reader of the win report does not
  // take the old one for the new stage's.
  RunManager().SetGetReady();
  EXPECT_FALSE(RunManager().presentationDone());
}

// A tap anywhere on the stage-complete screen while it presents the results shows them all at once:
// the rows, every star in its colour, double experience, skills and the bottom buttons.
TEST(StageCompletion, ATapCompletesThePresentationAtOnce) {
  StagesHarness h;
  h.EnterPlay();
  Tank(h).vulnerable = false;
  ASSERT_TRUE(h.h().Until([&] { return h.gm().currentState == GameState::WIN; }, 60)) << "no flag crossed";
  // The completion runs 1 s after the crossing; the presentation shows a part every half second.
  h.h().Seconds(1.8f);
  // 1.8 s after the crossing, less the 1 s before the completion, leaves 0.8 s of presentation.
  // These three checks make sure there is still something for the tap to show.
  ASSERT_FALSE(RunManager().presentationDone());
  ASSERT_FALSE(RunManager().stars[2]->gameObject().activeSelf());
  ASSERT_FALSE(RunManager().bottomButtons->activeSelf());
  h.h().Tap(0.04f, 0.5f);
  // One frame is far shorter than the half second between two parts, so what appears now was shown
  // by the tap and not by the passing of time.
  h.h().Frames(1);
  EXPECT_TRUE(RunManager().presentationDone());
  for (int i = 0; i < 3; ++i) {
    Image* star = RunManager().stars[static_cast<size_t>(i)];
    EXPECT_TRUE(star->gameObject().activeSelf()) << i;
    // Comparing two booleans checks both sides: an earned star must have the completed colour, and
    // one that was not earned must not, although it is shown too.
    EXPECT_EQ(star->color == RunManager().completedColor, i < RunManager().stars_counter) << i;
  }
  for (TextLabel* t : {RunManager().titleText, RunManager().enemiesDefeatedText, RunManager().bonusExp})
    EXPECT_TRUE(t->gameObject().activeSelf()) << t->gameObject().name();
  EXPECT_TRUE(RunManager().doubleExpButton->activeSelf());
  EXPECT_TRUE(RunManager().upgradeButton->activeSelf());
  EXPECT_TRUE(RunManager().bottomButtons->activeSelf());
  // Once done, a tap shows nothing again: the paid reward's control stays hidden.
  RunManager().DoubleExp();
  h.h().Tap(0.04f, 0.5f);
  h.h().Frames(1);
  EXPECT_FALSE(RunManager().doubleExpButton->activeSelf());
}

TEST(StageCompletion, ReplayingAndTheLastStage) {
  {
    SCOPED_TRACE("a complete stage replayed leaves the next stage's status alone");
    // Progress(100, 6) makes records 0 to 5 complete and opens record 6, so both the replayed
    // stage 2 and the next one, 3, are complete beforehand.
    StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(100, 6)); });
    Complete(h, 2, 0, 0);
    EXPECT_EQ(h.record(3).status, StageStatus::COMPLETE);
    // The selection goes to the stage after the replayed one, not to the first stage that is still
    // to be completed, which would be 6.
    EXPECT_EQ(h.gm().selectedStageID, 3);
  }
  {
    SCOPED_TRACE("after the last stage the selection stays on it and Next is hidden");
    // Records 0 to 98 are complete and 99, the last, is open, so this is its first completion.
    StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(100, 99)); });
    // A lookup of record 100 logs an error. Clearing here makes the zero count below show that the
    // completion did not reach past the end of the list.
    h.log().Clear();
    Complete(h, 99, 0, 0);
    EXPECT_EQ(h.record(99).status, StageStatus::COMPLETE);
    EXPECT_EQ(h.gm().selectedStageID, 99);
    EXPECT_FALSE(RunManager().nextButton->activeSelf());
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    h.Restart();
    EXPECT_EQ(h.gm().selectedStageID, 99);
  }
}

TEST(StageCompletion, DoubleExperiencePaysOncePerCompletion) {
  StagesHarness h;
  Complete(h, 0, 0, 0, 40);
  // Read after the completion, so the differences checked below come from DoubleExp alone.
  const int xp = h.gm().playerData.p_totalXP;
  h.gm().currentState = GameState::MENU;  // a reward that arrives after the win screen was left
  RunManager().DoubleExp();
  EXPECT_EQ(h.gm().playerData.p_totalXP, xp);
  h.gm().currentState = GameState::WIN;
  RunManager().DoubleExp();
  EXPECT_EQ(h.gm().playerData.p_totalXP, xp + 40);
  // Two different sums: the total grows by the stage's 40 once more, while the stage's own figure,
  // shown as the bonus, doubles from 40 to 80.
  EXPECT_EQ(h.gm().expLevel, 80);
  EXPECT_EQ(RunManager().bonusExp->text, "80");
  EXPECT_FALSE(RunManager().doubleExpButton->activeSelf());
  // Were it paid again, the doubled 80 would be the base, so a second reward would also be larger
  // than the first.
  RunManager().DoubleExp();
  EXPECT_EQ(h.gm().playerData.p_totalXP, xp + 40) << "a second reward for the same completion";
  EXPECT_EQ(h.gm().expLevel, 80);
}

// Double experience worth the level levels up on the win screen at once, with the new point on
// the Skills button's badge; a reward worth two levels gives both.
TEST(StageCompletion, DoubleExperienceLevelsUpAtOnce) {
  StagesHarness h;
  const LevelUPTracker& levels = *h.gm().levelTracker;
  // Both passes use the same scene, so the second starts from the level and points the first one
  // left; that is why the starting values are read anew inside the loop.
  for (int levelsWorth : {1, 2}) {
    SCOPED_TRACE(levelsWorth);
    const int level = h.gm().playerData.p_level, sp = h.gm().playerData.p_currentSP;
    // The experience still missing for the wanted levels: the sum of their requirements less what
    // is already held. If two levels took 100 and 150 with 30 held, one level would need 70 and
    // two 220.
    int need = h.gm().playerData.p_currentXP * -1;
    for (int i = 0; i < levelsWorth; ++i) need += levels.GetXPRequired(level + i);
    // The stage's experience (earned in play, already counted) paid once more by the reward.
    Complete(h, 0, 0, 0, need);
    // The completion must not raise the level by itself, or the gain measured below would not be
    // the reward's.
    ASSERT_EQ(h.gm().playerData.p_level, level);
    RunManager().DoubleExp();
    EXPECT_EQ(h.gm().playerData.p_level, level + levelsWorth);
    EXPECT_EQ(h.gm().playerData.p_currentSP, sp + levelsWorth);
    // What is left over lies below the next requirement, so no level is still waiting to be given.
    EXPECT_LT(h.gm().playerData.p_currentXP, levels.GetXPRequired(h.gm().playerData.p_level));
    TextLabel* badge = h.scene().FindByName("win_buttonSkills_sp")->GetComponent<TextLabel>();
    EXPECT_TRUE(badge->gameObject().parent()->activeSelf());
    EXPECT_EQ(badge->text, std::to_string(sp + levelsWorth));
  }
}

// The finish flag in play, touched by the tank's own trigger volume as the physics would.
struct FlagScene : ::testing::Test {
  StagesHarness h;
  EndFlag* flag = nullptr;
  void SetUp() override {
    h.EnterPlay();
    Tank(h).vulnerable = false;
    // The spawner's object is switched off, so these tests deal with the flag they place and not
    // with waves going on around it.
    h.scene().FindObjectOfType<SpawnWaves>()->gameObject().SetActive(false);
    flag = Place();
  }
  EndFlag* Place() {
    // The reference is used only before the frame runs, because a rejected copy no longer exists
    // afterwards. Such a copy is reported as nullptr.
    SceneObject& o = h.scene().Instantiate(*GetEnemyTemplates().flag, {0, 0, 40}, Quat::Identity());
    // A copy that removes itself does so at its creation; it is gone after the frame.
    EndFlag* placed = o.destroyPending() ? nullptr : o.GetComponent<EndFlag>();
    h.h().Frames(1);
    return placed;
  }
  // Calls the handler directly, so the contact comes exactly when a test wants it. The flag must
  // not be null, which is why the tests assert it first.
  void Touch() { flag->OnTriggerEnter(*Tank(h).GetComponent<Collider>()); }
};

// The two refused contacts come first, since the accepted one changes the state to WIN. The flag
// must survive the refusals, as the same one wins afterwards.
TEST_F(FlagScene, OnlyTheFirstContactInPlayWithTheTankAliveWins) {
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(Tank(h).GetComponent<Collider>(), nullptr);
  Tank(h).died = true;
  Touch();
  EXPECT_EQ(h.gm().currentState, GameState::INGAME) << "a flag reaching a dead tank must not win";
  Tank(h).died = false;
  h.gm().currentState = GameState::PAUSED;
  Touch();
  EXPECT_EQ(h.gm().currentState, GameState::PAUSED);
  h.gm().currentState = GameState::INGAME;
  Touch();
  EXPECT_EQ(h.gm().currentState, GameState::WIN);
  EXPECT_TRUE(Tank(h).exited);
  // A second contact (the next stage is selected by then) completes nothing more.
  h.h().Seconds(1.1f);
  // 1.1 s is just past the 1 s between the crossing and the completion, so the record has been
  // written by now.
  EXPECT_EQ(h.record(0).status, StageStatus::COMPLETE);
  EXPECT_EQ(h.gm().selectedStageID, 1);
  h.gm().currentState = GameState::INGAME;
  // The flag may already be gone, hence the null check. With stage 1 selected, a second completion
  // would turn record 1 from AVAILABLE to COMPLETE.
  if (EndFlag* again = EndFlag::instance) again->OnTriggerEnter(*Tank(h).GetComponent<Collider>());
  EXPECT_EQ(h.record(1).status, StageStatus::AVAILABLE);
}

TEST_F(FlagScene, TheWinScreensMenuButtonLeavesForTheMainMenu) {
  ASSERT_NE(flag, nullptr);
  Touch();
  ASSERT_EQ(h.gm().currentState, GameState::WIN);
  SceneObject* menu = h.scene().FindByName("win_buttonMenu");
  ASSERT_NE(menu, nullptr);
  // The buttons are hidden during the presentation, and the tank drives off before they return, so
  // the press has to wait for them.
  ASSERT_TRUE(h.h().Until([menu] { return menu->activeInHierarchy(); }, 15)) << "the win buttons come back";
  h.h().Seconds(0.5f);
  std::string error;
  ASSERT_TRUE(h.h().driver().Press("win_buttonMenu", error)) << error;
  h.h().Seconds(1);
  EXPECT_EQ(h.gm().currentState, GameState::MENU);
  EXPECT_TRUE(h.scene().FindByName("MainMenu")->activeInHierarchy());
  EXPECT_FALSE(h.scene().FindByName("WinPanel")->activeInHierarchy());
}

TEST_F(FlagScene, ASecondFlagRemovesItselfAndAPassedOneGoesToo) {
  ASSERT_NE(flag, nullptr);
  // The newcomer gives way, not the flag already on the track: the static pointer still names the
  // first one.
  EXPECT_EQ(Place(), nullptr) << "one flag at a time";
  EXPECT_EQ(EndFlag::instance, flag);
  // Not crossed (the tank was dead when it came by): it travels on and leaves the track.
  Tank(h).died = true;
  ASSERT_TRUE(h.h().Until([] { return EndFlag::instance == nullptr; }, 10));
  EXPECT_EQ(h.gm().currentState, GameState::INGAME);
  EXPECT_EQ(h.record(0).status, StageStatus::AVAILABLE);
  // The departing flag has cleared the static pointer; if it were still set, this new flag would
  // remove itself as a second one.
  EXPECT_NE(Place(), nullptr) << "another flag can come after it";
}

TEST_F(FlagScene, TheGetReadySetUpRemovesALeftoverFlag) {
  ASSERT_NE(flag, nullptr);
  RunManager().SetGetReady();
  // Removal is carried out with the frame, so the pointer is read after one.
  h.h().Frames(1);
  EXPECT_EQ(EndFlag::instance, nullptr);
}

TEST(StageGetReady, CalcIsPrimeAndTheRain) {
  struct Case {
    int n;
    bool prime;
  };
  // 0 and 1 are not prime, and 2 is the only even prime. The squares 9 and 25 catch a divisor
  // search that stops just short of the root.
  const Case cases[] = {{0, false}, {1, false}, {2, true},  {3, true},  {4, false},  {5, true},
                        {7, true},  {9, false}, {11, true}, {13, true}, {25, false}, {97, true}};
  for (const Case& c : cases) EXPECT_EQ(StageProgressManager::CalcIsPrime(c.n), c.prime) << c.n;

  StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(100, 20)); });
  for (int stage : {0, 1, 2, 3, 5, 7, 9, 11}) {
    h.gm().selectedStageID = stage;
    RunManager().SetGetReady();
    // The rule takes the id, which counts from zero: id 2, titled "Stage 3", has rain, while ids
    // 0, 1 and 9 stay dry.
    EXPECT_EQ(RunManager().rain->activeSelf(), StageProgressManager::CalcIsPrime(stage)) << stage;
  }
}

TEST(StageGetReady, TheBackgroundTakesTheStageColoursAndTheLastStageKeepsItsSecond) {
  StagesHarness h;
  auto& catalogue = StagesData::instance->stages;
  // Taken once and kept over both set-ups: SetGetReady has to write into this material, because a
  // replacement would not show through the reference.
  Material& m = *RunManager().bg->GetComponent<MeshRenderer>()->material();
  catalogue[4].stageColor = Color(1, 0, 0, 1);
  catalogue[5].stageColor = Color(0, 1, 0, 1);
  h.gm().selectedStageID = 4;
  RunManager().SetGetReady();
  EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(m.GetColor("_Color1"), Color(0, 1, 0, 1));
  // Only the first colour has a source here. Green, set as stage 5's colour in the step before, is
  // what must remain as the second.
  catalogue[99].stageColor = Color(0, 0, 1, 1);
  h.gm().selectedStageID = 99;
  RunManager().SetGetReady();
  EXPECT_EQ(m.GetColor("_Color"), Color(0, 0, 1, 1));
  EXPECT_EQ(m.GetColor("_Color1"), Color(0, 1, 0, 1)) << "no stage after the last: its second colour stays";
}

TEST(StageGetReady, AFreshAttemptStartsItsCountsAgainAndAContinueKeepsThem) {
  StagesHarness h;
  RunManager().myDamage = 2;
  RunManager().myDestruction = 7;
  RunManager().currentTimeProgress = 12;
  h.gm().expLevel = 30;
  // Marks the next set-up as a continue after death, which keeps the counts and the experience of
  // the attempt.
  h.gm().playerBackFromDeath = true;
  RunManager().SetGetReady();
  EXPECT_EQ(RunManager().myDamage, 2);
  EXPECT_EQ(RunManager().myDestruction, 7);
  EXPECT_EQ(RunManager().currentTimeProgress, 12);
  EXPECT_EQ(h.gm().expLevel, 30);
  EXPECT_TRUE(h.log().Contains(LogLevel::Info, "Back from death"));
  // The test does not reset the flag between the calls, so the first set-up must have used it up;
  // otherwise this fresh attempt would keep the old counts too.
  RunManager().SetGetReady();
  EXPECT_EQ(RunManager().myDamage, 0);
  EXPECT_EQ(RunManager().myDestruction, 0);
  EXPECT_EQ(RunManager().currentTimeProgress, 0);
  EXPECT_EQ(h.gm().expLevel, 0);
}

TEST(StageGetReady, TheGetReadyMissionsShowTheStarsEarnedBefore) {
  StagesHarness h([](const fs::path& dir) {
    // With false, the three complete records have neither extra flag. Setting noDamage alone gives
    // stage 2 two of its three stars.
    std::vector<StageData> p = Progress(100, 3, false);
    p[2].noDamage = true;
    WriteProgress(dir, p);
  });
  StagesData::instance->stages[2].enemiesMilestone = 12;
  h.stages().Highlight(2);
  auto* m = h.scene().FindByName("getReady_missions")->GetComponent<GetReadyMilestones>();
  ASSERT_NE(m, nullptr);
  // The milestone and the selection were changed just above, so the labels are filled again from
  // them.
  m->Refresh();
  EXPECT_EQ(m->completedText->text, "Complete the stage");
  EXPECT_EQ(m->enemiesDefeatedText->text, "12 enemies destroyed");
  EXPECT_EQ(m->stars[0]->color, m->completeColor);
  EXPECT_EQ(m->stars[1]->color, m->completeColor);
  // Two goals met light the first two stars. The line for destroyed enemies keeps the incomplete
  // colour, since that is the goal not met.
  EXPECT_EQ(m->stars[2]->color, m->incompleteColor);
  EXPECT_EQ(m->enemiesDefeatedText->color, m->incompleteColor);
}

}  // namespace
}  // namespace sl::testkit
