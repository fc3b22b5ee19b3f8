// The endless mode: its curve file, a run from the menu to its end screen, the best kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/endless/EndlessCurve.h"
#include "game/endless/EndlessRun.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/PlayerMovement.h"
#include "game/stages/StageProgressManager.h"
#include "testkit/Game.h"

namespace sl::testkit {
namespace {

// Returns the text of the content folder's own file, so the tests below follow the curve that
// ships. A file that cannot be opened gives an empty string.
std::string ShippedCurve() {
  std::ifstream in(std::string(SIXLANES_CONTENT_DIR) + "/endless.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EndlessCurve, TheShippedFileLoadsWholeAndRisesSmoothly) {
  std::vector<std::string> errors;
  const EndlessCurve c = EndlessCurve::FromText(ShippedCurve(), &errors);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Harder with every second: packs come sooner, blocks live longer, no step of more than a little.
  float lastInterval = c.packInterval.At(0), lastLife = c.lifeBonus.At(0);
  // Half an hour of play, second by second. The comparisons allow equal values, so the stretches
  // where a curve no longer moves pass too.
  for (float s = 1; s <= 1800; s += 1) {
    const float d = c.DifficultyAt(s);
    EXPECT_LE(c.packInterval.At(d), lastInterval);
    EXPECT_GE(c.lifeBonus.At(d), lastLife);
    EXPECT_LT(lastInterval - c.packInterval.At(d), 0.1f) << "at " << s << " s";
    lastInterval = c.packInterval.At(d);
    lastLife = c.lifeBonus.At(d);
  }
  EXPECT_GT(c.DifficultyAt(600), c.DifficultyAt(60));
}

TEST(EndlessCurve, EachBadFieldIsOneErrorNamingFileAndFieldAndTheDefaultsStay) {
  struct Case {
    const char* from;
    const char* to;
    const char* error;
  };
  // Each row is an edit to the shipped text: from must match it exactly, spaces and line breaks
  // included, so reformatting endless.json means updating these rows. The moveChance row reaches
  // into the next key because its "min" and "max" alone would not say which curve is meant.
  const Case cases[] = {
      {"\"rampSeconds\": 60", "\"rampSeconds\": 0", "endless.json: rampSeconds: must be at least 1"},
      {"\"rampSeconds\": 60", "\"rampSeconds\": \"60\"", "endless.json: rampSeconds:"},
      {"\"maxDifficulty\": 20,", "", "endless.json: maxDifficulty:"},
      {"\"packInterval\": {\"start\": 12, \"perDifficulty\": -0.5, \"min\": 4",
       "\"packInterval\": {\"start\": 12, \"perDifficulty\": -0.5, \"min\": 0",
       "endless.json: packInterval.min:"},
      {"\"lifeBonus\": {\"start\": 0, \"perDifficulty\": 1, \"min\": 0, \"max\": 400}",
       "\"lifeBonus\": {\"start\": 0, \"perDifficulty\": 1, \"min\": 500, \"max\": 400}",
       "endless.json: lifeBonus.max: must not be below min"},
      {"\"min\": 0, \"max\": 1},\n  \"shootChance\"", "\"min\": 0, \"max\": 1.5},\n  \"shootChance\"",
       "endless.json: moveChance.max:"},
      {"\"shootChance\": {\"start\": 0,", "\"shootChance\": {", "endless.json: shootChance.start:"},
      {"\"hardWeight\": {\"start\": 0, \"perDifficulty\": 0.425, \"min\": 0, \"max\": 1}",
       "\"hardWeight\": 3", "endless.json: hardWeight:"},
  };
  const std::string shipped = ShippedCurve();
  const EndlessCurve defaults;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.to);
    std::string text = shipped;
    const size_t at = text.find(k.from);
    // Stops when a row no longer matches the file, instead of testing unchanged text.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(k.from).size(), k.to);
    std::vector<std::string> errors;
    const EndlessCurve c = EndlessCurve::FromText(text, &errors);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
    // A search pinned to position 0 is a starts-with test, so a row may give just the file and
    // field and leave out the wording that follows.
    EXPECT_EQ(errors[0].rfind(k.error, 0), 0u) << errors[0];
    // Checked for every row, also where the bad field is a different one.
    EXPECT_EQ(c.rampSeconds, defaults.rampSeconds);
    EXPECT_EQ(c.packInterval.start, defaults.packInterval.start);
  }
  std::vector<std::string> errors;
  // Text that is not complete JSON also gives a single error, not one for each field it lacks.
  EndlessCurve::FromText("{", &errors);
  EXPECT_EQ(errors.size(), 1u);
}

struct EndlessGame : Game {
  // Looked up at each call, so it follows the instance across a restart. A reference kept from
  // before a restart would not.
  EndlessRun& run() { return *EndlessRun::instance; }
  // Leaves the game in play with a run active. The fatal checks inside end only this function, so
  // a test that calls it goes on to its next line even after a failure here.
  void EnterEndless() {
    scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);
    ToMenu();
    ASSERT_TRUE(Press("buttonEndless"));
    Seconds(1);
    h().Tap(0.5f, 0.5f);
    Seconds(1);
    ASSERT_EQ(gm().currentState, GameState::INGAME);
    ASSERT_TRUE(run().active);
  }
};

TEST(EndlessRun, ARunFromTheMenuScoresItsHitsNeverPlacesAFlagAndEndsOnItsScreen) {
  EndlessGame g;
  g.EnterEndless();
  SpawnWaves* spawner = g.scene().FindObjectOfType<SpawnWaves>();
  ASSERT_NE(spawner, nullptr);
  const int packsBefore = spawner->packsSent();
  // Longer than the first stage, which would have placed its flag by now; the tank kept alive.
  for (int i = 0; i < 40; ++i) {
    // Set again before every second and not once, so that play switching it back could expose the
    // tank for one second at most.
    g.tank().vulnerable = false;
    g.Seconds(1);
  }
  EXPECT_FALSE(spawner->finishFlag);
  EXPECT_GT(spawner->packsSent(), packsBefore + 2);
  EXPECT_FALSE(g.gm().playerCanFinishTheStage);
  // No milestone in this mode: the HUD counts the blocks destroyed alone, never against "/0".
  const std::string& counted = g.Find("hud_milestoneText").GetComponent<TextLabel>()->text;
  EXPECT_EQ(counted, std::to_string(StageProgressManager::instance->myDestruction));
  const nlohmann::json s = g.State()["endless"];
  EXPECT_EQ(s["active"], true);
  // Forty seconds were played in the loop; the bound leaves room and does not depend on when
  // exactly the clock started.
  EXPECT_GT(s["time"].get<double>(), 30);
  EXPECT_GT(s["difficulty"].get<double>(), 0);

  // A hit's score is its damage x 10, the overkill left out.
  const int64_t before = g.run().score;
  g.run().AddDamage(1.25f);
  // 1.25 x 10 = 12.5, which counts as 13: the half is rounded up.
  EXPECT_EQ(g.run().score, before + 13);

  // The first death offers the continue; the second ends the run.
  if (g.gm().currentState == GameState::INGAME) g.flow().Die();
  g.Seconds(0.5f);
  EXPECT_FALSE(g.run().finished);
  EXPECT_TRUE(g.Shown("GameOverPanel"));
  g.flow().ContinueGameWithItem();
  g.Seconds(1);
  // Play resumes on a tap after the continue, as it does when a run is entered, and the second
  // death has to come while in play.
  g.h().Tap(0.5f, 0.5f);
  g.Seconds(1);
  ASSERT_EQ(g.gm().currentState, GameState::INGAME);
  g.flow().Die();
  g.Seconds(0.5f);
  EXPECT_TRUE(g.run().finished);
  EXPECT_TRUE(g.Shown("EndlessPanel"));
  EXPECT_TRUE(g.Shown("endless_newBest"));
  // Copied as a number, because it is compared again after the restart, when this run is gone.
  const int64_t score = g.run().score;
  // More than the 13 points added by hand above, so hits made in play have scored as well.
  EXPECT_GT(score, 13);
  EXPECT_EQ(g.gm().playerData.p_lastScore, score);
  // The first finished run of a new profile is both the last score and the best one.
  EXPECT_EQ(g.gm().playerData.p_maxScore, score);
  EXPECT_EQ(g.State()["endless"]["best"], score);

  // Kept across a restart, read from the file written at the end of the run.
  g.Restart();
  g.Seconds(1);
  EXPECT_EQ(g.gm().playerData.p_maxScore, score);
  EXPECT_EQ(g.gm().playerData.p_lastScore, score);
  EXPECT_FALSE(EndlessRun::instance->active);
}

TEST(EndlessRun, ALowerScoreKeepsTheBestAndTheMenuButtonLeavesTheMode) {
  EndlessGame g;
  g.EnterEndless();
  // Set in the record directly, so that the run about to end cannot beat it.
  g.gm().playerData.p_maxScore = 1'000'000'000'000;  // above what a short run scores
  g.Seconds(5);
  // Unlike a first death, giving up offers no continue: the run is finished at once.
  g.flow().GiveUp();  // giving up ends the run on its screen
  g.Seconds(0.5f);
  ASSERT_TRUE(g.run().finished);
  EXPECT_FALSE(g.Shown("endless_newBest"));
  EXPECT_EQ(g.gm().playerData.p_maxScore, 1'000'000'000'000);
  // The last score is stored even when it is no best.
  EXPECT_EQ(g.gm().playerData.p_lastScore, g.run().score);
  ASSERT_TRUE(g.Press("endless_buttonMenu"));
  g.Seconds(1);
  EXPECT_FALSE(g.run().active);
  EXPECT_TRUE(g.Shown("MainMenu"));
  EXPECT_FALSE(g.Shown("EndlessPanel"));
  EXPECT_FALSE(g.Shown("endless_hudScore"));
}

TEST(EndlessRun, RestartStartsAFreshRun) {
  EndlessGame g;
  g.EnterEndless();
  g.Seconds(10);
  g.flow().GiveUp();
  g.Seconds(0.5f);
  ASSERT_TRUE(g.Press("endless_buttonRestart"));
  g.Seconds(1);
  EXPECT_TRUE(g.run().active);
  EXPECT_FALSE(g.run().finished);
  // Read before the tap that starts play, so no hit can have added points yet.
  EXPECT_EQ(g.run().score, 0);
  EXPECT_FALSE(g.Shown("EndlessPanel"));
  g.h().Tap(0.5f, 0.5f);
  g.Seconds(2);
  EXPECT_EQ(g.gm().currentState, GameState::INGAME);
  EXPECT_GT(g.run().seconds, 0.5);
  EXPECT_TRUE(g.Shown("endless_hudScore"));
}

// The strip's top row shows the run's score and time survived where a stage shows its progress
// bar, inside the top 12% of every shape; back in the menu, the stage's bar returns.
TEST(EndlessRun, TheStripShowsTheScoreAndTheTimeInThePlaceOfTheProgressBar) {
  struct Size {
    int width, height;
  };
  // An upright screen, a taller one and a wide one, each with a new game whose size is set before
  // the run is entered.
  for (Size size : {Size{540, 960}, Size{540, 1200}, Size{960, 540}}) {
    EndlessGame g;
    g.scene().input().SetScreenSize(size.width, size.height);
    g.EnterEndless();
    for (int i = 0; i < 12; ++i) {
      g.tank().vulnerable = false;
      g.Seconds(1);
    }
    EXPECT_FALSE(g.Shown("progressBar_back")) << "no end to show";
    ASSERT_TRUE(g.Shown("endless_hudScore"));
    g.run().AddDamage(1.5f);
    // One frame lets the label take up the new score. The expected text is then read from the run,
    // so points scored during that frame do not matter.
    g.Frames(1);
    EXPECT_EQ(g.Find("endless_hudScoreValue").GetComponent<TextLabel>()->text, std::to_string(g.run().score));
    // Drops the fraction, since the clock shows whole seconds survived: 12.9 s reads "0:12", and
    // 75 s would read "1:15".
    const auto whole = static_cast<int>(g.run().seconds);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%d:%02d", whole / 60, whole % 60);
    EXPECT_EQ(g.Find("hud_timeText").GetComponent<TextLabel>()->text, clock);
    for (const char* name : {"endless_hudScoreCaption", "endless_hudScoreValue", "hud_timeText"}) {
      const Rect r = g.Find(name).GetComponent<UiRect>()->screenRect();
      // Heights count from the bottom, so y is the lower edge of the text and must lie in the top
      // 12%: at least 844.8 on a screen 960 high, 475.2 on one 540 high.
      EXPECT_GE(r.y, 0.88f * static_cast<float>(size.height))
          << name << " at " << size.width << "x" << size.height;
    }

    g.flow().GiveUp();
    g.Seconds(0.5f);
    ASSERT_TRUE(g.Press("endless_buttonMenu"));
    g.Seconds(1);
    EXPECT_FALSE(g.Shown("endless_hudScore"));
    // Asks for the bar's own flag, because the menu is on view at this point and the bar only has
    // to be ready for a stage.
    EXPECT_TRUE(g.Find("progressBar_back").activeSelf()) << "the stage's bar back for the next stage";
  }
}

}  // namespace
}  // namespace sl::testkit
