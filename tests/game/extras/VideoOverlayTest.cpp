// The window's rewarded video (a countdown on screen with a close control) and the win screen's
// double experience paid by the slot 1 video.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/RewardedVideo.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/services/AdRewardManager.h"
#include "game/stages/StageProgressManager.h"
#include "testkit/Game.h"

namespace sl::testkit {
namespace {

using Events = std::vector<std::pair<int, VideoEvent>>;

// A countdown network with both slots loaded and its events recorded in order. The callback holds
// this object's address, so an instance must stay where it was built and not be copied or moved.
struct CountdownNetwork {
  CountdownRewardedVideo video;
  Events events;
  CountdownNetwork() {
    video.Initialize("app", [this](int slot, VideoEvent e) { events.emplace_back(slot, e); });
    video.Load(1, "unit");
    video.Load(2, "unit");
    // One pump lets the loads finish; their events are then dropped, so a test sees only what its
    // own video causes.
    video.Pump(0.016f);
    events.clear();
  }
};

TEST(VideoCountdown, AWatchedVideoRewardsWhenTheCountdownRunsOutThenCloses) {
  CountdownNetwork n;
  n.video.Show(1);
  ASSERT_TRUE(n.video.onScreen());
  EXPECT_EQ(n.video.onScreen()->slot, 1);
  EXPECT_FLOAT_EQ(n.video.onScreen()->secondsLeft, CountdownRewardedVideo::kSeconds);
  n.video.Pump(CountdownRewardedVideo::kSeconds - 1);
  EXPECT_TRUE(n.events.empty()) << "nothing before the countdown ends";
  EXPECT_NEAR(n.video.onScreen()->secondsLeft, 1, 1e-5f);
  n.video.Show(2);  // a second video does not start over the one on screen
  EXPECT_EQ(n.video.onScreen()->slot, 1);
  // One second was left, and the extra hundredth carries the countdown past its end despite
  // rounding.
  n.video.Pump(1.01f);
  // Comparing the whole list checks the order as well: the reward comes before the close, and
  // nothing else is reported.
  EXPECT_EQ(n.events, (Events{{1, VideoEvent::Rewarded}, {1, VideoEvent::Closed}}));
  EXPECT_FALSE(n.video.onScreen());
  EXPECT_TRUE(n.video.IsLoaded(2)) << "slot 2 is untouched";
}

TEST(VideoCountdown, ClosingEarlyGivesNoReward) {
  CountdownNetwork n;
  n.video.Show(2);
  n.video.Pump(2);
  n.video.CloseOnScreen();
  EXPECT_EQ(n.events, (Events{{2, VideoEvent::Closed}}));
  EXPECT_FALSE(n.video.onScreen());
  // Longer than the full countdown, so a reward still pending after the close would show up here.
  n.video.Pump(10);
  EXPECT_EQ(n.events.size(), 1u) << "a closed video never pays later";
}

TEST(VideoCountdown, AScriptedEarlyEndSkipsTheCountdown) {
  CountdownNetwork n;
  // Scripted before Show, which then puts nothing on screen; the outcome is reported at the next
  // pump.
  n.video.ScriptNextOutcome(VideoOutcome::Left);
  n.video.Show(1);
  EXPECT_FALSE(n.video.onScreen());
  n.video.Pump(0.016f);
  EXPECT_EQ(n.events, (Events{{1, VideoEvent::LeftApplication}}));
  // The script was used up: the next video counts down again.
  n.video.Load(1, "unit");
  n.video.Pump(0.016f);
  n.video.Show(1);
  EXPECT_TRUE(n.video.onScreen());
}

/// The real scene with the window's network, on the game-over screen of stage 1.
struct OverlayScene : ::testing::Test {
  Game g;
  void SetUp() override {
    // The network is replaced before the game-over screen is reached, so the video started by the
    // continue button is one that counts down.
    g.scene().SetRewardedVideo(std::make_unique<CountdownRewardedVideo>());
    g.ToGameOver();
    g.Press("videoContinueButton");
    g.h().Frames(1);
  }
  bool OverlayShown() { return g.Find("videoOverlay").activeInHierarchy(); }
  std::string Countdown() { return g.Find("video_countdown").GetComponent<TextLabel>()->text; }
};

TEST_F(OverlayScene, TheCountdownRunsOnScreenAndAWatchedVideoContinues) {
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(Countdown(), "Reward in 5");
  EXPECT_EQ(g.State()["ads"]["onScreen"]["slot"], 2);
  // The label shows whole seconds: 5 at the start, then 3 once two have passed.
  g.h().Seconds(2);
  EXPECT_EQ(Countdown(), "Reward in 3");
  EXPECT_EQ(GameManager::instance->currentState, GameState::DEAD);
  // Brings the total to 5.1 s, just past the countdown of 5, so the reward has arrived and play
  // goes on.
  g.h().Seconds(3.1f);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(GameManager::instance->currentState, GameState::INGAME);
  EXPECT_EQ(AdRewardManager::instance->rewardBasedVideo2.rewards, 1);
  EXPECT_TRUE(g.State()["ads"]["onScreen"].is_null());
}

TEST_F(OverlayScene, TheCloseControlEndsTheVideoWithNoReward) {
  g.h().Seconds(2);
  g.Press("video_buttonClose");
  EXPECT_FALSE(OverlayShown());
  // Seven seconds in all since the video began: a countdown still running behind the closed
  // overlay would have paid by now.
  g.h().Seconds(5);
  EXPECT_EQ(GameManager::instance->currentState, GameState::DEAD);
  AdRewardManager& ads = *AdRewardManager::instance;
  EXPECT_EQ(ads.rewardBasedVideo2.rewards, 0);
  // The first load came before the video was shown, the second after its close.
  EXPECT_EQ(ads.rewardBasedVideo2.loads, 2) << "the closed slot loads again";
  EXPECT_EQ(ads.rewardBasedVideo2.state, AdRewardManager::SlotState::LOADED);
}

TEST(VideoOverlay, HeadlessNoOverlayShowsAndTheVideoEndsAtTheNextFrame) {
  Game g;
  g.h().Frames(2);
  // This one uses slot 1, unlike the continue button, so its reward is counted in
  // rewardBasedVideo.
  AdRewardManager::instance->ShowVideo();
  g.h().Frames(1);
  EXPECT_FALSE(g.Find("videoOverlay").activeInHierarchy());
  EXPECT_EQ(AdRewardManager::instance->rewardBasedVideo.rewards, 1);
}

/// Stage 1 completed with `exp` experience, its win screen showing the double-experience control.
void ToWinScreen(Game& g, int exp) {
  g.EnterPlay();
  // Set once play has begun, because the get-ready set-up of a fresh attempt puts the experience
  // back to 0.
  g.gm().expLevel = exp;
  g.ToWin();
  // A failed ASSERT leaves this helper but not the test that called it, which would run on from
  // here.
  ASSERT_TRUE(StageProgressManager::instance->doubleExpButton->activeInHierarchy());
}

// With the window's network: the press starts the video, its countdown pays, an early close does not.
TEST(DoubleExperience, TheControlShowsTheSlotOneVideoWhoseRewardPaysOnce) {
  for (bool watched : {true, false}) {
    Game g;
    g.scene().SetRewardedVideo(std::make_unique<CountdownRewardedVideo>());
    ToWinScreen(g, 40);
    GameManager& gm = *GameManager::instance;
    // Read on the win screen, so the difference measured below is what the video adds.
    const int xp = gm.playerData.p_totalXP;
    g.Press("win_buttonDoubleExp");
    EXPECT_EQ(g.State()["ads"]["onScreen"]["slot"], 1);
    EXPECT_EQ(gm.playerData.p_totalXP, xp) << "the press alone pays nothing";
    if (watched)
      g.h().Seconds(CountdownRewardedVideo::kSeconds + 0.1f);
    else
      g.Press("video_buttonClose");
    g.h().Frames(2);
    // Watched, the stage's 40 is paid once more and the level shown goes from 40 to 80; closed
    // early, both stay as they were.
    EXPECT_EQ(gm.playerData.p_totalXP, xp + (watched ? 40 : 0)) << watched;
    EXPECT_EQ(gm.expLevel, watched ? 80 : 40);
    // The control goes away once it has paid, which keeps the reward to one payment; after an
    // early close it stays for another try.
    EXPECT_EQ(StageProgressManager::instance->doubleExpButton->activeSelf(), !watched);
    EXPECT_EQ(g.h().log().Contains("// DOUBLE THE PLAYER STAGE EXP"), watched);
    AdRewardManager& ads = *AdRewardManager::instance;
    EXPECT_EQ(ads.rewardBasedVideo.state, AdRewardManager::SlotState::LOADED) << "slot 1 loads again";
    EXPECT_EQ(ads.rewardBasedVideo2.loads, 1) << "slot 2 is untouched";
  }
}

TEST(DoubleExperience, WithNoVideoLoadedTheControlDoesNothing) {
  Game g;
  ToWinScreen(g, 40);
  AdRewardManager& ads = *AdRewardManager::instance;
  // The scripted failure is used up by the request that follows, leaving slot 1 empty while the
  // win screen is still showing.
  g.scene().rewardedVideo().ScriptNextOutcome(VideoOutcome::Fail);
  ads.RequestRewardBasedVideo();
  g.h().Frames(1);
  ASSERT_FALSE(g.scene().rewardedVideo().IsLoaded(1));  // empty until its retry
  const int xp = GameManager::instance->playerData.p_totalXP;
  g.Press("win_buttonDoubleExp");
  g.h().Frames(2);
  EXPECT_EQ(GameManager::instance->playerData.p_totalXP, xp);
  // The control stays, since nothing was paid.
  EXPECT_TRUE(StageProgressManager::instance->doubleExpButton->activeSelf());
  EXPECT_EQ(ads.rewardBasedVideo.rewards, 0);
}

}  // namespace
}  // namespace sl::testkit
