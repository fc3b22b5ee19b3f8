// The game's tuning numbers depend on when each kind of work runs within a frame. These cases
// reproduce them with components shaped like the game's own.
#include <gtest/gtest.h>

#include "engine/routine/Routines.h"
#include "testkit/SceneHarness.h"

namespace sl {
namespace {

// A shot timer that grows by frame time times a pace and fires when it reaches the delay.
struct ShotTimer : Component {
  float pace = 1.9f, delay = 1, timer = 0;
  double firstShotAt = -1;
  void Update() override {
    timer += time().deltaTime() * pace;
    if (timer >= delay && firstShotAt < 0) firstShotAt = time().time();
  }
};

TEST(FrameTiming, FirstShotComesAfterAbout053Seconds) {
  ShotTimer* shot = nullptr;
  testkit::SceneHarness h(
      {.build = [&](Scene& s) { shot = &s.CreateObject("tank").AddComponent<ShotTimer>(); }});
  h.Seconds(1);
  EXPECT_NEAR(shot->firstShotAt, 0.533, 0.005);
}

// A clock that ticks once per second of game time, like a stage's progress timer.
struct StageClock : Component {
  int ticks = 0, duration = 30;
  double startedAt = -1, finishedAt = -1;
  Routine Run() {
    startedAt = time().time();
    while (ticks < duration) {
      co_await Seconds(1);
      ++ticks;
    }
    finishedAt = time().time();
  }
  void Start() override { StartRoutine(Run()); }
};

TEST(FrameTiming, ThirtySecondStageLasts36SecondsWithFramesOf04) {
  StageClock* clock = nullptr;
  testkit::SceneHarness h({.frameSeconds = 0.4f, .build = [&](Scene& s) {
                             clock = &s.CreateObject("clock").AddComponent<StageClock>();
                           }});
  h.Seconds(40);
  EXPECT_NEAR(clock->finishedAt - clock->startedAt, 36.0, 1e-3);
}

// A bar that loses frame time / 12 every frame: empty after 12 seconds of game time.
struct OfferBar : Component {
  float fill = 1;
  double emptyAt = -1;
  void Update() override {
    fill -= time().deltaTime() / 12;
    if (fill <= 0 && emptyAt < 0) emptyAt = time().time();
  }
};

TEST(FrameTiming, ContinueOfferEmptiesInTwelveSecondsAndStandsStillWhenPaused) {
  OfferBar* bar = nullptr;
  testkit::SceneHarness h(
      {.build = [&](Scene& s) { bar = &s.CreateObject("bar").AddComponent<OfferBar>(); }});
  h.Frames(1);
  h.scene().time().SetTimeScale(0);
  h.Seconds(5);
  EXPECT_NEAR(bar->fill, 1 - 1.0f / 720, 1e-4) << "no game time passes at scale 0";
  h.scene().time().SetTimeScale(1);
  h.Seconds(13);
  EXPECT_NEAR(bar->emptyAt, 12.0, 0.02);
}

}  // namespace
}  // namespace sl
