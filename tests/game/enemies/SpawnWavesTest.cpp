// The wave spawner's pace over a real stage, and its behaviour with a catalogue that does not fit.
#include <gtest/gtest.h>

#include <vector>

#include "FieldScene.h"
#include "engine/ui/Image.h"
#include "game/presentation/UIManager.h"
#include "game/stages/EndFlag.h"

namespace sl::testkit {
namespace {

/// The real scene entered at stage 1 (30 s) with the spawner running, the tank unhittable.
class StageRunScene : public FieldScene {
 public:
  StageRunScene() {
    tank().vulnerable = false;
    SpawnWaves& s = spawner();
    s.gameObject().SetActive(true);  // a run starts with the activation, as ReallyStartTheGame does it
  }
  SpawnWaves& spawner() { return *scene().FindByName("SpawnWaves")->GetComponent<SpawnWaves>(); }
};

TEST(SpawnWaves, ThirtySecondStagePacksAtZeroAndSeventeenAndAHalfFlagAtThirtyFive) {
  StageRunScene r;
  ASSERT_EQ(r.stages().stages.at(0).durationInSeconds, 30);
  std::vector<float> packTimes;
  float flagTime = -1;
  int packs = r.spawner().packsSent();
  packTimes.push_back(0);  // the activation sent the first at once
  ASSERT_EQ(packs, r.spawner().packsSent());
  // Game time: a block that reaches the unhittable tank still slows time for a moment.
  float t = 0;
  while (t < 60) {
    r.h().Frames(1);
    t += r.scene().time().deltaTime();
    if (r.spawner().packsSent() != packs) {
      packs = r.spawner().packsSent();
      packTimes.push_back(t);
    }
    if (flagTime < 0 && r.scene().FindObjectOfType<EndFlag>()) flagTime = t;
  }
  ASSERT_GE(packTimes.size(), 3u);
  EXPECT_NEAR(packTimes[1], 17.5f, 0.05f);
  EXPECT_NEAR(flagTime, 35, 0.05f) << "the step after the time is up places the flag instead of a pack";
  EXPECT_NEAR(packTimes[2], 52.5f, 0.05f) << "packs go on behind the flag";
  EXPECT_TRUE(r.spawner().finishFlag);

  // A new run (back from the get-ready screen) clears the field and sends a pack at once.
  const int before = r.spawner().packsSent();
  r.spawner().gameObject().SetActive(false);
  EXPECT_TRUE(r.scene().FindObjectsOfType<PackObject>().empty());
  EXPECT_FALSE(r.spawner().finishFlag);
  r.gm().playerCanFinishTheStage = false;  // as the get-ready set-up leaves it
  r.spawner().gameObject().SetActive(true);
  EXPECT_EQ(r.spawner().packsSent(), before + 1) << GameStateName(r.gm().currentState);
}

TEST(SpawnWaves, APackIsHiddenFifteenSecondsAfterItsSetUp) {
  StageRunScene r;
  auto packs = r.scene().FindObjectsOfType<PackObject>();
  ASSERT_EQ(packs.size(), 1u);
  PackObject* first = packs[0];
  r.tank().transform().SetPosition({50, 0, -30});  // off the track: no contact slows time
  r.h().Seconds(14.9f);
  EXPECT_TRUE(first->gameObject().activeSelf());
  r.h().Seconds(0.2f);
  EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST(SpawnWaves, APackAfterQuickRestartsLivesItsFifteenSeconds) {
  // Every restart clears the field and sends a pack at once; the copies come round again while the
  // returns of their earlier packs are still pending.
  StageRunScene r;
  r.tank().transform().SetPosition({50, 0, -30});  // off the track: no contact slows time
  for (int restart = 0; restart < 6; ++restart) {
    r.h().Seconds(1);
    r.spawner().gameObject().SetActive(false);
    r.gm().playerCanFinishTheStage = false;
    r.spawner().gameObject().SetActive(true);
  }
  auto packs = r.scene().FindObjectsOfType<PackObject>();
  ASSERT_EQ(packs.size(), 1u);
  SceneObject& seventh = packs[0]->gameObject();
  r.h().Seconds(14.9f);
  EXPECT_TRUE(seventh.activeSelf());
  r.h().Seconds(0.2f);
  EXPECT_FALSE(seventh.activeSelf());
}

TEST(SpawnWaves, AStageOutsideTheCatalogueOrWithoutLayoutsSendsNothing) {
  struct Case {
    const char* comment;
    int stage;
    bool emptyLayouts;
  } cases[] = {
      {"after the last stage", 100, false},
      {"a crafted profile", -4, false},
      {"a stage without layouts", 0, true},
  };
  for (const Case& c : cases) {
    FieldScene f;
    f.gm().selectedStageID = c.stage;
    if (c.emptyLayouts) f.stages().stages[0].layouts.clear();
    SpawnWaves& s = *f.scene().FindByName("SpawnWaves")->GetComponent<SpawnWaves>();
    const int before = s.packsSent();
    s.gameObject().SetActive(true);
    f.h().Seconds(20);
    EXPECT_EQ(s.packsSent(), before) << c.comment;
    EXPECT_TRUE(f.scene().FindObjectsOfType<PackObject>().empty()) << c.comment;
    EXPECT_EQ(f.gm().currentState, GameState::INGAME) << c.comment << ": play goes on";
  }
}

TEST(StageRun, TheClockTicksWholeSecondsAndOpensTheFinish) {
  FieldScene f;
  StageProgressManager& run = *StageProgressManager::instance;
  StageObject stage;
  stage.durationInSeconds = 3;
  run.currentTimeProgress = 0;
  run.timer = 0;
  f.gm().playerCanFinishTheStage = false;
  run.StartToCount(&stage);
  f.scene().Step(0.4f);
  f.scene().Step(0.4f);
  EXPECT_EQ(run.currentTimeProgress, 0);
  f.scene().Step(0.4f);
  EXPECT_EQ(run.currentTimeProgress, 1) << "a tick takes three frames of 0.4 s";
  EXPECT_FLOAT_EQ(run.progressBar->fillAmount, 1.f / 3);
  for (int i = 0; i < 6; ++i) f.scene().Step(0.4f);
  EXPECT_EQ(run.currentTimeProgress, 3);
  EXPECT_TRUE(f.gm().playerCanFinishTheStage);
  f.gm().playerCanFinishTheStage = false;
  for (int i = 0; i < 3; ++i) f.scene().Step(0.4f);
  EXPECT_EQ(run.currentTimeProgress, 4) << "the clock goes on past the duration";
  EXPECT_TRUE(f.gm().playerCanFinishTheStage) << "and opens the finish again at every tick";
}

TEST(StageRun, GetReadyKeepsTheClockOnAContinueOnly) {
  FieldScene f;
  StageProgressManager& run = *StageProgressManager::instance;
  run.currentTimeProgress = 12;
  f.gm().expLevel = 7;
  f.gm().playerBackFromDeath = true;
  run.SetGetReady();
  EXPECT_EQ(run.currentTimeProgress, 12);
  EXPECT_EQ(f.gm().expLevel, 7);
  EXPECT_FALSE(f.gm().playerBackFromDeath);
  EXPECT_TRUE(f.h().log().Contains("Back from death"));
  run.SetGetReady();
  EXPECT_EQ(run.currentTimeProgress, 0) << "a fresh attempt";
  EXPECT_EQ(f.gm().expLevel, 0);
}

TEST(StageRun, TheClockStandsStillOnTheGameOverAndGetReadyScreens) {
  // Died at 12 s, 25 s on the game-over screen, a while on the get-ready screen, then a continue:
  // the stage goes on from 12 s, and the finish comes out at its duration, not soon after.
  StageRunScene r;
  StageProgressManager& run = *StageProgressManager::instance;
  PlayerMovement& tank = r.tank();
  tank.transform().SetPosition({50, 0, -30});  // off the track: only the test's shot reaches it
  while (run.currentTimeProgress < 12) r.h().Frames(1);
  tank.died = false;
  tank.vulnerable = true;
  tank.OnTriggerEnter(r.MakeEnemyShot());
  ASSERT_EQ(r.gm().currentState, GameState::DEAD);
  r.h().Seconds(25);
  EXPECT_EQ(run.currentTimeProgress, 12) << "on the game-over screen";

  r.flow().ContinueGame();
  r.h().Seconds(5);
  ASSERT_TRUE(UIManager::instance->getReadyPanel->activeInHierarchy());
  EXPECT_EQ(run.currentTimeProgress, 12) << "on the get-ready screen";
  r.h().Tap(0.5f, 0.5f);
  r.h().Seconds(1);
  ASSERT_EQ(r.gm().currentState, GameState::INGAME);
  tank.vulnerable = false;
  tank.transform().SetPosition({50, 0, -30});
  r.h().Seconds(10);
  EXPECT_GE(run.currentTimeProgress, 20);
  EXPECT_LE(run.currentTimeProgress, 24) << "the clock runs again in play";
  EXPECT_FALSE(r.gm().playerCanFinishTheStage);
  EXPECT_EQ(r.scene().FindObjectOfType<EndFlag>(), nullptr) << "no finish 10 s after the continue";
}

}  // namespace
}  // namespace sl::testkit
