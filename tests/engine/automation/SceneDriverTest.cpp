#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "testkit/SceneHarness.h"

namespace sl {
namespace {

// Records what the game would see of the pointer and touches each frame.
struct InputProbe : Component {
  int downs = 0, ups = 0;
  std::vector<TouchPhase> phases;
  Vec2 lastDown;
  void Update() override {
    const Input& in = input();
    if (in.GetMouseButtonDown(Input::kPrimary)) {
      ++downs;
      lastDown = in.mousePosition();
    }
    if (in.GetMouseButtonUp(Input::kPrimary)) ++ups;
    if (in.touchCount() == 1) phases.push_back(in.GetTouch(0).phase);
  }
};

TEST(SceneDriver, TapIsOneDownAndOneUpAtTheFractionGiven) {
  InputProbe* probe = nullptr;
  testkit::SceneHarness h({.build = [&](Scene& s) { probe = &s.CreateObject("probe").AddComponent<InputProbe>(); }});
  h.Frames(1);  // Start
  h.Tap(0.25f, 0.1f);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  // 540x960 screen, y counted from the top in fractions, from the bottom in pixels.
  EXPECT_FLOAT_EQ(probe->lastDown.x, 135);
  EXPECT_FLOAT_EQ(probe->lastDown.y, 864);
  EXPECT_EQ(probe->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST(SceneDriver, SwipeBeginsMovesAndEndsOneTouch) {
  InputProbe* probe = nullptr;
  testkit::SceneHarness h({.build = [&](Scene& s) { probe = &s.CreateObject("probe").AddComponent<InputProbe>(); }});
  h.Frames(1);
  h.Swipe(SwipeDirection::Right);
  ASSERT_GE(probe->phases.size(), 3u);
  EXPECT_EQ(probe->phases.front(), TouchPhase::Began);
  EXPECT_EQ(probe->phases[1], TouchPhase::Moved);
  EXPECT_EQ(probe->phases.back(), TouchPhase::Ended);
}

TEST(SceneDriver, SecondsRunsWholeFramesOfTheFixedTime) {
  testkit::SceneHarness h({.frameSeconds = 0.4f});
  h.Seconds(36);
  EXPECT_EQ(h.scene().time().frameCount(), 90);
  EXPECT_NEAR(h.scene().time().time(), 36.0, 1e-4);
}

TEST(SceneDriver, KeyAndSwipeNamesParse) {
  Key k;
  EXPECT_TRUE(ParseKeyName("Escape", k));
  EXPECT_EQ(k, Key::Escape);
  EXPECT_FALSE(ParseKeyName("hyperspace", k));
  SwipeDirection d;
  EXPECT_TRUE(ParseSwipeDirection("up", d));
  EXPECT_EQ(d, SwipeDirection::Up);
  EXPECT_FALSE(ParseSwipeDirection("sideways", d));
}

}  // namespace
}  // namespace sl
