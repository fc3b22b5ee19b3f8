#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Timers.h"

namespace sl {
namespace {

constexpr float kDt = 0.02f;

// A component with timer callbacks that record the frame and game time they ran at.
struct Clock : Component {
  std::vector<int64_t> boostFrames;
  std::vector<double> boostTimes;
  int shieldCalls = 0;
  int tickCalls = 0;
  std::function<void()> onBoost;  // runs inside the timer callback, to change timers from there
  void Boost() {
    boostFrames.push_back(time().frameCount());
    boostTimes.push_back(time().time());
    if (onBoost) onBoost();
  }
  void Shield() { ++shieldCalls; }
  void Tick() { ++tickCalls; }
};

// Schedules delayed calls from its first Update, so "the frame it was scheduled in" is a real frame.
struct Scheduler : Component {
  std::vector<float> delays;
  std::vector<std::pair<float, int64_t>> fired;  // (delay, frame it ran in)
  int64_t scheduledFrame = 0;
  void Update() override {
    if (scheduledFrame) return;
    scheduledFrame = time().frameCount();
    for (float d : delays) Invoke(d, [this, d] { fired.emplace_back(d, time().frameCount()); });
  }
};

class TimersTest : public ::testing::Test {
 protected:
  Scene scene;
  SceneObject& object = scene.CreateObject("manager");
  Clock& clock = object.AddComponent<Clock>();
  Timers& timers = scene.timers();

  void Run(float seconds) {
    for (long i = std::lround(seconds / kDt); i > 0; --i) scene.Step(kDt);
  }
};

TEST_F(TimersTest, SeveralPendingInvokesAllRunAndNeverInTheFrameTheyWereScheduled) {
  auto& s = object.AddComponent<Scheduler>();
  s.delays = {0, 0, 0.1f, 0.04f};
  Run(kDt);  // frame 1 schedules from Update; step 4 of the same frame must not run the 0-second calls
  ASSERT_EQ(s.scheduledFrame, 1);
  EXPECT_TRUE(s.fired.empty());
  Run(0.2f);
  // Same-frame calls run in scheduling order; 0.04 s after frame 1 is frame 3, 0.1 s is frame 6.
  using P = std::pair<float, int64_t>;
  EXPECT_EQ(s.fired, (std::vector<P>{{0.0f, 2}, {0.0f, 2}, {0.04f, 3}, {0.1f, 6}}));
  EXPECT_EQ(timers.PendingInvokes(s), 0);
}

TEST_F(TimersTest, InvokeMadeByADelayedCallWaitsForTheNextFrame) {
  std::vector<int64_t> frames;
  clock.Invoke(0, [&] {
    frames.push_back(scene.time().frameCount());
    clock.Invoke(0, [&] { frames.push_back(scene.time().frameCount()); });
  });
  Run(3 * kDt);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(TimersTest, InvokesAndTimersStandStillAtTimeScaleZero) {
  int invoked = 0;
  clock.Invoke(0.5f, [&] { ++invoked; });
  timers.Add(clock, 0.5f, &Clock::Shield);
  Run(0.3f);
  scene.time().SetTimeScale(0);
  Run(10);
  EXPECT_EQ(invoked, 0);
  EXPECT_EQ(clock.shieldCalls, 0);
  EXPECT_NEAR(timers.SecondsLeft(clock, &Clock::Shield), 0.2f, 1e-4f);
  scene.time().SetTimeScale(1);
  Run(0.18f);
  EXPECT_EQ(invoked + clock.shieldCalls, 0);
  Run(kDt);
  EXPECT_EQ(invoked, 1);
  EXPECT_EQ(clock.shieldCalls, 1);
}

TEST_F(TimersTest, DeactivationKeepsThemAndDestroyCancelsThem) {
  auto& other = scene.CreateObject("block");
  auto& doomed = other.AddComponent<Clock>();
  int kept = 0, cancelled = 0;
  clock.Invoke(0.1f, [&] { ++kept; });
  timers.Add(clock, 0.1f, &Clock::Shield);
  doomed.Invoke(0.1f, [&] { ++cancelled; });
  timers.Add(doomed, 0.1f, &Clock::Shield);
  object.SetActive(false);
  scene.Destroy(other);
  Run(kDt);  // the destroy is applied at the end of this frame
  EXPECT_EQ(timers.Count(), 2u);
  Run(0.2f);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(clock.shieldCalls, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(timers.Count(), 0u);
}

// Schedules from its OnDestroy, which runs after the scene has cancelled the owner's calls.
struct LastWords : Component {
  bool* ran = nullptr;
  void OnDestroy() override {
    Invoke(0, [r = ran] { *r = true; });
    scene().timers().Add(*this, 0, &LastWords::Speak);
  }
  void Speak() { *ran = true; }
};

TEST_F(TimersTest, CallsScheduledWhileTheOwnerIsBeingDestroyedAreDropped) {
  bool ran = false;
  auto& doomed = scene.CreateObject("doomed");
  doomed.AddComponent<LastWords>().ran = &ran;
  scene.Destroy(doomed);
  Run(0.1f);
  EXPECT_FALSE(ran);
  EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimersTest, CancelInvokesLeavesTimers) {
  int invoked = 0;
  clock.Invoke(0.1f, [&] { ++invoked; });
  clock.Invoke(0.2f, [&] { ++invoked; });
  timers.Add(clock, 0.1f, &Clock::Shield);
  timers.CancelInvokes(clock);
  EXPECT_EQ(timers.PendingInvokes(clock), 0);
  Run(0.3f);
  EXPECT_EQ(invoked, 0);
  EXPECT_EQ(clock.shieldCalls, 1);
}

// When a timer fires, counted from when it was first added, in game seconds.
struct ReplaceCase {
  const char* what;
  float delay;
  float replaceAt;     // < 0: never replaced
  float replaceDelay;  // the delay of the replacement
  float firesAt;
};

TEST_F(TimersTest, ReschedulingReplacesTheTimerAndItsTimeLeft) {
  const ReplaceCase cases[] = {
      {"a 30 s boost", 30, -1, 0, 30},
      {"a 28.5 s shield recovery (cure-shield level 1)", 28.5f, -1, 0, 28.5f},
      {"a boost used again at 10 s starts again at 30", 30, 10, 30, 40},
      {"a shorter replacement shortens it", 30, 10, 5, 15},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    auto& manager = s.CreateObject("manager").AddComponent<Clock>();
    Timers& t = s.timers();
    t.Add(manager, c.delay, &Clock::Boost);
    EXPECT_FLOAT_EQ(t.SecondsLeft(manager, &Clock::Boost), c.delay);
    auto run = [&](float seconds) {
      for (long i = std::lround(seconds / kDt); i > 0; --i) s.Step(kDt);
    };
    if (c.replaceAt >= 0) {
      run(c.replaceAt);
      EXPECT_NEAR(t.SecondsLeft(manager, &Clock::Boost), c.delay - c.replaceAt, 1e-3f);
      t.Add(manager, c.replaceDelay, &Clock::Boost);
      EXPECT_FLOAT_EQ(t.SecondsLeft(manager, &Clock::Boost), c.replaceDelay);
    }
    run(c.firesAt + 1);
    ASSERT_EQ(manager.boostTimes.size(), 1u) << "a replaced timer fires once";
    EXPECT_NEAR(manager.boostTimes[0], c.firesAt, 1e-3);
    EXPECT_FALSE(t.IsScheduled(manager, &Clock::Boost));
    EXPECT_EQ(t.SecondsLeft(manager, &Clock::Boost), 0.0f);
  }
}

TEST_F(TimersTest, TimersAreKeyedByOwnerAndMethod) {
  auto& second = scene.CreateObject("second").AddComponent<Clock>();
  timers.Add(clock, 1, &Clock::Boost);
  timers.Add(clock, 2, &Clock::Shield);
  timers.Add(second, 3, &Clock::Boost);
  EXPECT_FLOAT_EQ(timers.SecondsLeft(clock, &Clock::Boost), 1);
  EXPECT_FLOAT_EQ(timers.SecondsLeft(clock, &Clock::Shield), 2);
  EXPECT_FLOAT_EQ(timers.SecondsLeft(second, &Clock::Boost), 3);
  EXPECT_FALSE(timers.IsScheduled(second, &Clock::Shield));
  timers.Remove(clock, &Clock::Boost);
  timers.Remove(second, &Clock::Shield);  // nothing pending: no effect
  EXPECT_FALSE(timers.IsScheduled(clock, &Clock::Boost));
  EXPECT_TRUE(timers.IsScheduled(clock, &Clock::Shield));
  EXPECT_TRUE(timers.IsScheduled(second, &Clock::Boost));
  Run(3.1f);
  EXPECT_TRUE(clock.boostFrames.empty());
  EXPECT_EQ(clock.shieldCalls, 1);
  EXPECT_EQ(second.boostFrames.size(), 1u);
}

TEST_F(TimersTest, RepeatingTimerFiresEveryIntervalUntilRemovedFromItsOwnCallback) {
  timers.Add(clock, 0.1f, &Clock::Boost, true);
  Run(1.0f);
  ASSERT_EQ(clock.boostTimes.size(), 10u);
  for (size_t i = 0; i < clock.boostTimes.size(); ++i)
    EXPECT_NEAR(clock.boostTimes[i], 0.1 * static_cast<double>(i + 1), 1e-4) << i;
  EXPECT_NEAR(timers.SecondsLeft(clock, &Clock::Boost), 0.1f, 1e-4f);
  clock.onBoost = [&] { timers.Remove(clock, &Clock::Boost); };
  Run(1.0f);
  EXPECT_EQ(clock.boostTimes.size(), 11u);
  EXPECT_FALSE(timers.IsScheduled(clock, &Clock::Boost));
}

TEST_F(TimersTest, RepeatingTimerFiresOnceInAFrameLongerThanItsInterval) {
  timers.Add(clock, 0.1f, &Clock::Boost, true);
  scene.Step(0.35f);
  EXPECT_EQ(clock.boostFrames, (std::vector<int64_t>{1}));
  EXPECT_NEAR(timers.SecondsLeft(clock, &Clock::Boost), 0.05f, 1e-4f) << "keeps its phase";
}

TEST_F(TimersTest, CallbacksMayChangeTimersWhileTheyRun) {
  // Boost (due first) removes the shield timer due in the same frame, re-adds itself and adds a new
  // 0-second tick timer; the removed one must not run, the new ones not before the next frame.
  timers.Add(clock, 0.1f, &Clock::Boost);
  timers.Add(clock, 0.1f, &Clock::Shield);
  clock.onBoost = [&] {
    timers.Remove(clock, &Clock::Shield);
    if (clock.boostFrames.size() == 1) timers.Add(clock, 0.1f, &Clock::Boost);
    timers.Add(clock, 0, &Clock::Tick);
    // Many additions from inside a callback grow the storage under the running pass.
    for (int i = 0; i < 64; ++i) clock.Invoke(5, [] {});
  };
  Run(0.1f);
  ASSERT_EQ(clock.boostFrames, (std::vector<int64_t>{5}));
  EXPECT_EQ(clock.tickCalls, 0);
  Run(kDt);
  EXPECT_EQ(clock.tickCalls, 1);
  Run(0.1f);
  EXPECT_EQ(clock.boostFrames, (std::vector<int64_t>{5, 10}));
  EXPECT_EQ(clock.shieldCalls, 0);
}

// A method inherited from a base class is keyed by the base class it is declared in.
struct DerivedClock : Clock {};

TEST_F(TimersTest, InheritedMethodOnDerivedOwner) {
  auto& derived = scene.CreateObject("derived").AddComponent<DerivedClock>();
  timers.Add(derived, 0.1f, &Clock::Shield);
  EXPECT_TRUE(timers.IsScheduled(derived, &Clock::Shield));
  Run(0.1f);
  EXPECT_EQ(derived.shieldCalls, 1);
}

}  // namespace
}  // namespace sl
