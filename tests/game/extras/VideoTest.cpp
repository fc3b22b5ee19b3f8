/*
 * Drives whole games through the test harness and checks two services: rewarded videos, whose two
 * slots load, show, reward and retry, and the analytics log, written as one JSON object per line.
 * A typical test builds a Game, scripts the video's next outcome, presses or calls something, lets
 * frames pass and then reads the slot counters or the log file. An outcome has to be scripted
 * before the step that takes it, and loads and rewards are checked only after frames have run. The
 * last two tests use FileAnalytics directly in a temporary folder, for its size bound, links and
 * an empty path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/automation/CommandInterpreter.h"
#include "engine/platform/AnalyticsProvider.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/storage/Prefs.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/services/AdRewardManager.h"
#include "game/services/Analytics.h"
#include "testkit/Game.h"
#include "testkit/TempDir.h"

namespace sl::testkit {
namespace {

using Slot = AdRewardManager::SlotState;

// Keeps file order, which the callers compare. A line that is not valid JSON throws and so fails
// the test, while a file that cannot be opened gives an empty list. Callers flush the log first.
std::vector<std::string> EventNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["event"]);
  return names;
}

TEST(Videos, BothSlotsLoadTheTestUnitAtStartUp) {
  Game g;
  g.h().Frames(2);
  AdRewardManager& ads = *AdRewardManager::instance;
  EXPECT_TRUE(ads.test);
  for (const AdRewardManager::VideoSlot* s : {&ads.rewardBasedVideo, &ads.rewardBasedVideo2}) {
    EXPECT_EQ(s->state, Slot::LOADED);
    EXPECT_EQ(s->loads, 1);
    EXPECT_EQ(g.scene().rewardedVideo().lastUnitId(s->number), ads.androidVideoIDTest);
  }
  EXPECT_EQ(g.State()["ads"]["slots"][1]["state"], "LOADED");
}

// Each outcome of the game-over video, scripted as the control channel does.
TEST(Videos, EachOutcomeOfTheContinueVideo) {
  struct Case {
    VideoOutcome outcome;
    GameState after;  // INGAME: the stage continued
    int rewards;
    int loads;  // start-up's, plus one per reward and one per close or leave
  };
  const Case cases[] = {
      {VideoOutcome::Watched, GameState::INGAME, 1, 3},
      {VideoOutcome::Closed, GameState::DEAD, 0, 2},  // closed early: no reward
      {VideoOutcome::Left, GameState::DEAD, 0, 2},
  };
  for (const Case& c : cases) {
    Game g;
    g.ToGameOver();
    AdRewardManager& ads = *AdRewardManager::instance;
    ASSERT_TRUE(g.scene().rewardedVideo().ScriptNextOutcome(c.outcome));
    g.Press("videoContinueButton");
    g.h().Frames(3);
    EXPECT_EQ(GameManager::instance->currentState, c.after) << static_cast<int>(c.outcome);
    EXPECT_EQ(ads.rewardBasedVideo2.rewards, c.rewards);
    // A watched video reaches 3 loads: start-up, reward and close. One closed early or left earns
    // no reward, so it stops at 2.
    EXPECT_EQ(ads.rewardBasedVideo2.loads, c.loads);
    EXPECT_EQ(ads.rewardBasedVideo2.state, Slot::LOADED);
    EXPECT_EQ(ads.rewardBasedVideo.loads, 1) << "slot 1 is untouched";
  }
}

TEST(Videos, AContinueRewardAfterGivingUpOnlyReloadsTheSlot) {
  Game g;
  g.ToGameOver();
  // No outcome is scripted, and the show still ends in a reward. It is counted although the run
  // was given up, but it must not pull the game from MENU back into play.
  AdRewardManager::instance->ShowVideo2();
  FlowManager::instance->GiveUp();  // before the network reports the reward
  g.h().Seconds(1);
  EXPECT_EQ(GameManager::instance->currentState, GameState::MENU);
  EXPECT_EQ(AdRewardManager::instance->rewardBasedVideo2.rewards, 1);
  EXPECT_EQ(AdRewardManager::instance->rewardBasedVideo2.state, Slot::LOADED);
  EXPECT_TRUE(g.h().log().Contains("Continue reward ignored: the game-over screen is no longer shown"));
}

TEST(Videos, AFailedLoadIsRetriedAfterADelayAndAnEmptySlotShowsNothing) {
  Game g;
  // Scripted before any frame runs, so the first load to be reported takes the failure and slot 2
  // still loads.
  g.scene().rewardedVideo().ScriptNextOutcome(VideoOutcome::Fail);  // slot 1's first load
  g.h().Frames(2);
  AdRewardManager& ads = *AdRewardManager::instance;
  EXPECT_EQ(ads.rewardBasedVideo.state, Slot::EMPTY);
  EXPECT_EQ(ads.rewardBasedVideo.failures, 1);
  EXPECT_EQ(ads.rewardBasedVideo2.state, Slot::LOADED);

  ads.ShowVideo();  // nothing to show
  g.h().Frames(2);
  EXPECT_EQ(ads.rewardBasedVideo.state, Slot::EMPTY);
  EXPECT_EQ(ads.rewardBasedVideo.rewards, 0);

  // The extra 0.1 s carries the clock past the moment the retry is due. The retry counts as a load
  // of its own, so loads goes from 1 to 2.
  g.h().Seconds(AdRewardManager::kRetrySeconds + 0.1f);
  EXPECT_EQ(ads.rewardBasedVideo.loads, 2);
  EXPECT_EQ(ads.rewardBasedVideo.state, Slot::LOADED);
}

TEST(Videos, RetriesStopAfterTheirLimit) {
  Game g;
  g.h().Frames(2);
  AdRewardManager& ads = *AdRewardManager::instance;
  // The first load after start-up fails, then each of its retries.
  for (int i = 0; i <= AdRewardManager::kLoadRetries; ++i) {
    // Each pass scripts one failure ahead of the load that will take it. The first pass starts
    // that load by hand; later ones rely on the automatic retry.
    g.scene().rewardedVideo().ScriptNextOutcome(VideoOutcome::Fail);
    if (i == 0) ads.RequestRewardBasedVideo();
    // Returns as soon as the failure is counted, which leaves the whole retry delay to script the
    // next one.
    ASSERT_TRUE(g.h().Until([&] { return ads.rewardBasedVideo.failures == i + 1; }, 5));
  }
  // No failure is scripted any more, so a retry beyond the limit would succeed here: it would
  // raise loads and leave the slot LOADED.
  g.h().Seconds(AdRewardManager::kRetrySeconds * 2);
  // Start-up's load, the one requested by hand and the retries. A limit of 3, for example, would
  // give 5 loads and 4 failures.
  EXPECT_EQ(ads.rewardBasedVideo.loads, 2 + AdRewardManager::kLoadRetries);
  EXPECT_EQ(ads.rewardBasedVideo.failures, AdRewardManager::kLoadRetries + 1);
  EXPECT_EQ(ads.rewardBasedVideo.state, Slot::EMPTY);
  EXPECT_TRUE(g.h().log().Contains("Rewarded video slot 1 failed to load; no more retries"));
}

TEST(Videos, TheControlChannelScriptsTheNextOutcome) {
  Game g;
  app::CommandInterpreter in(g.h().driver());
  EXPECT_TRUE(in.Execute("video fail").ok);
  EXPECT_TRUE(in.Execute("video closed").ok);
  // A word that is not an outcome is refused with the usage line and does not disturb the outcomes
  // already queued: the first load still takes the fail.
  EXPECT_EQ(in.Execute("video maybe").error, "usage: video watched|closed|left|fail");
  g.h().Frames(2);
  EXPECT_EQ(AdRewardManager::instance->rewardBasedVideo.failures, 1);
}

TEST(AnalyticsEvents, APlayersGameSendsOnlyTheAppActivation) {
  // A stage started, lost and continued, and the app paused and resumed: the activation at
  // start-up and the one at the resume are all a player's game sends.
  Game g;
  g.ToGameOver();
  g.scene().rewardedVideo().ScriptNextOutcome(VideoOutcome::Watched);
  g.Press("videoContinueButton");
  g.h().Frames(3);
  g.scene().ApplicationPause(true);
  g.scene().ApplicationPause(false);
  EXPECT_EQ(g.State()["analytics"]["events"], 2);
  // Casting to a reference throws if the scene uses another provider, so the test fails instead of
  // going on without a log file.
  auto& file = dynamic_cast<FileAnalytics&>(g.scene().analytics());
  file.Flush();
  EXPECT_EQ(EventNames(g.h().dataDir() / "analytics.jsonl"),
            (std::vector<std::string>{"activation", "activation"}));
}

TEST(AnalyticsEvents, TheBalancingEventsComeOnlyWhenSwitchedOn) {
  // The developer switch adds the events kept for balancing, in the order play made them.
  Game g;
  // Set before ToGameOver, early enough for the startup event to be let through as well.
  Analytics::instance->balancingEvents = true;  // what the program's --dev switch sets
  g.ToGameOver();
  g.scene().rewardedVideo().ScriptNextOutcome(VideoOutcome::Watched);
  g.Press("videoContinueButton");
  g.h().Frames(3);
  g.scene().ApplicationPause(true);
  g.scene().ApplicationPause(false);
  EXPECT_EQ(g.State()["analytics"]["balancing"], true);
  auto& file = dynamic_cast<FileAnalytics&>(g.scene().analytics());
  file.Flush();
  EXPECT_EQ(EventNames(g.h().dataDir() / "analytics.jsonl"),
            (std::vector<std::string>{"startup", "activation", "stage_started", "stage_lost", "continue",
                                      "activation"}));
}

TEST(AnalyticsEvents, TheSettingTurnsThemOff) {
  Game g;
  g.scene().prefs().SetInt("analytics", 0);
  // The setting has to hold from the start of a game, so the scene is restarted after writing it.
  // Not even the activation may then be counted.
  g.h().Restart();
  g.h().Frames(3);
  EXPECT_EQ(g.State()["analytics"]["on"], false);
  EXPECT_EQ(g.State()["analytics"]["events"], 0);
}

TEST(AnalyticsEvents, TheFileIsBoundedAndRotated) {
  TempDir dir;
  const auto path = dir.path() / "analytics.jsonl";
  {
    FileAnalytics a(path);
    const nlohmann::json big = {{"pad", std::string(1000, 'x')}};
    // Together these events carry over 600,000 bytes of padding, enough to make the log rotate.
    for (int i = 0; i < 600; ++i) a.LogEvent("filler", big);
    a.Flush();
  }
  auto older = path;
  // The suffix is appended to the whole name, giving analytics.jsonl.1; the /= operator would make
  // it a file inside a folder instead.
  older += ".1";
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(path), FileAnalytics::kMaxFileBytes);
  EXPECT_LE(std::filesystem::file_size(older), FileAnalytics::kMaxFileBytes);
  // The newest event is in the current file.
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  // Numbering starts at 1 and runs on across a rotation, so the 600th event carries 600 whichever
  // file it lands in.
  EXPECT_EQ(nlohmann::json::parse(last)["seq"], 600);
}

// A link planted at the log's path is not followed; without a data folder there is no log at all.
TEST(AnalyticsEvents, TheLogFollowsNoLinkAndNeedsADataFolder) {
  TempDir dir;
  const auto target = dir.path() / "precious";
  std::ofstream(target) << "precious";
  std::filesystem::create_symlink(target, dir.path() / "analytics.jsonl");
  {
    FileAnalytics a(dir.path() / "analytics.jsonl");
    a.LogEvent("startup", {});
    a.Flush();
  }
  std::ifstream in(target);
  // Reads the whole target: an event written through the link would have replaced the word or been
  // added to it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");

  // An empty path stands for having no data folder. Logging and flushing must then do nothing, not
  // even create a file of the usual name in the working directory.
  FileAnalytics off{std::filesystem::path()};
  off.LogEvent("startup", {});
  off.Flush();
  EXPECT_FALSE(std::filesystem::exists("analytics.jsonl"));
}

}  // namespace
}  // namespace sl::testkit
