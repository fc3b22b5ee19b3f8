/*
 * Drives scenes through the test harness with scripted taps, swipes, touches and presses by button
 * name, and checks what game code sees of them. Probe components read the input in their Update
 * and store it, since edges and touch phases last only a frame and would be gone by the time a
 * driver call returns. The press tests build a small canvas instead and compare click counts and
 * error texts. Each scene first runs one frame, so that its components have started before input
 * arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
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
    // Frames with no touch or with several add nothing, so the list holds just the phases of a
    // lone finger, in frame order.
    if (in.touchCount() == 1) phases.push_back(in.GetTouch(0).phase);
  }
};

TEST(SceneDriver, TapIsOneDownAndOneUpAtTheFractionGiven) {
  InputProbe* probe = nullptr;
  // The build callback fills probe with a pointer into the harness's scene, so it may be used only
  // while h is alive.
  testkit::SceneHarness h(
      {.build = [&](Scene& s) { probe = &s.CreateObject("probe").AddComponent<InputProbe>(); }});
  h.Frames(1);  // Start
  h.Tap(0.25f, 0.1f);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  // 540x960 screen, y counted from the top in fractions, from the bottom in pixels.
  EXPECT_FLOAT_EQ(probe->lastDown.x, 135);
  // 0.25 * 540 = 135 across; 0.1 from the top is 960 - 96 = 864 from the bottom.
  EXPECT_FLOAT_EQ(probe->lastDown.y, 864);
  EXPECT_EQ(probe->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST(SceneDriver, SwipeBeginsMovesAndEndsOneTouch) {
  InputProbe* probe = nullptr;
  testkit::SceneHarness h(
      {.build = [&](Scene& s) { probe = &s.CreateObject("probe").AddComponent<InputProbe>(); }});
  h.Frames(1);
  h.Swipe(SwipeDirection::Right);
  // At least one move must lie between begin and end; how many there are is left to the driver.
  ASSERT_GE(probe->phases.size(), 3u);
  EXPECT_EQ(probe->phases.front(), TouchPhase::Began);
  EXPECT_EQ(probe->phases[1], TouchPhase::Moved);
  EXPECT_EQ(probe->phases.back(), TouchPhase::Ended);
}

TEST(SceneDriver, SecondsRunsWholeFramesOfTheFixedTime) {
  testkit::SceneHarness h({.frameSeconds = 0.4f});
  // 36 / 0.4 = 90 frames. 0.4f is slightly more than 0.4, so in double precision the quotient
  // falls just under 90, and cutting off its fraction would give 89.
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

TEST(SceneDriver, ACancelledTouchAndASecondFingerReachTheGameAsTouches) {
  // Each frame: the phases of every touch by finger, and the primary button's edges.
  struct Probe : Component {
    std::vector<std::vector<std::pair<int, TouchPhase>>> frames;
    int downs = 0, ups = 0;
    void Update() override {
      const Input& in = input();
      downs += in.GetMouseButtonDown(Input::kPrimary);
      ups += in.GetMouseButtonUp(Input::kPrimary);
      auto& f = frames.emplace_back();
      // Finger ids are stored along with the phases, because the index of a touch does not tell
      // which finger it is.
      for (int i = 0; i < in.touchCount(); ++i) f.push_back({in.GetTouch(i).fingerId, in.GetTouch(i).phase});
    }
  };
  Probe* probe = nullptr;
  testkit::SceneHarness h(
      {.build = [&](Scene& s) { probe = &s.CreateObject("probe").AddComponent<Probe>(); }});
  h.Frames(1);
  // Drops what the start frame recorded, so that the first entry belongs to the first Down.
  probe->frames.clear();
  SceneDriver& d = h.driver();
  // Each of these four calls runs exactly one frame, which gives the first four entries of the
  // expected list; the extra frame after them shows that the cancelled touch is gone.
  d.Down(0.5f, 0.5f);
  d.Down2(0.2f, 0.2f);
  d.Up2(0.2f, 0.2f);
  d.Cancel(0.5f, 0.5f);
  h.Frames(1);
  using P = TouchPhase;
  const std::vector<std::vector<std::pair<int, TouchPhase>>> expected = {
      {{0, P::Began}},
      {{0, P::Stationary}, {1, P::Began}},
      {{0, P::Stationary}, {1, P::Ended}},
      {{0, P::Canceled}},
      {},
  };
  EXPECT_EQ(probe->frames, expected);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 0);  // a cancelled touch lets go of the pointer without an up
  EXPECT_FALSE(h.scene().input().GetMouseButton(Input::kPrimary));
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// Hides an object in the frame the primary pointer goes down (a panel that closes under a tap).
struct HideOnDown : Component {
  // Must be set before armed is, as Update uses it without a check.
  SceneObject* target = nullptr;
  bool armed = false;
  void Update() override {
    if (armed && input().GetMouseButtonDown(Input::kPrimary)) target->SetActive(false);
  }
};

// A canvas with one button "Play" in the middle and an event system, for presses by name.
struct PressScene {
  HideOnDown* hider = nullptr;
  SceneObject* play = nullptr;
  SceneObject* cover = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  // Creation order matters: Cover comes after Play under the same canvas, so it lies on top once
  // shown. The click listener captures this, so the PressScene has to stay in place and outlive
  // the scene's use of the button.
  void Build(Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    s.CreateObject("EventSystem").AddComponent<UiEventSystem>();
    play = &s.CreateObject("Play", &canvas);
    play->AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, {400, 200}, {0, 0});
    play->AddComponent<Image>();
    button = &play->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    cover = &s.CreateObject("Cover", &canvas);
    // Same centre as the button and far larger than its 400x200, so no part of the button stays
    // free.
    cover->AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, {1080, 1920}, {0, 0});
    cover->AddComponent<Image>();
    // Starts hidden, or it would block the press in the cases that expect a click.
    cover->SetActive(false);
    hider = &s.CreateObject("Hider").AddComponent<HideOnDown>();
    hider->target = play;
  }
};

TEST(SceneDriverPress, ClicksAShownButtonAndExplainsWhyNot) {
  struct Case {
    const char* what;
    std::function<void(PressScene&)> change;
    const char* name;
    const char* error;  // nullptr: the press clicks
  };
  const Case cases[] = {
      {"a shown, interactable button", [](PressScene&) {}, "Play", nullptr},
      {"no object of that name", [](PressScene&) {}, "Settings", "no button named Settings"},
      {"hidden", [](PressScene& p) { p.play->SetActive(false); }, "Play", "button Play is hidden"},
      {"not interactable", [](PressScene& p) { p.button->interactable = false; }, "Play",
       "button Play is not interactable"},
      {"covered by a later sibling", [](PressScene& p) { p.cover->SetActive(true); }, "Play",
       "button Play is covered by another element"},
      {"hidden in the frame of the press", [](PressScene& p) { p.hider->armed = true; }, "Play",
       "button Play did not click (it was hidden or covered during the tap)"},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, as the changes are not undone. p is declared before h and so is
    // destroyed after it, which keeps the listener's target alive.
    PressScene p;
    testkit::SceneHarness h({.build = [&](Scene& s) { p.Build(s); }});
    h.Frames(1);
    c.change(p);
    std::string error;
    // In the last case the button is still shown when the press starts and vanishes on the
    // pointer's down, so the failure can only be found after the tap was tried.
    bool pressed = h.driver().Press(c.name, error);
    EXPECT_EQ(pressed, c.error == nullptr) << c.what;
    EXPECT_EQ(p.clicks, c.error == nullptr ? 1 : 0) << c.what;
    if (c.error) {
      EXPECT_EQ(error, c.error) << c.what;
    }
  }
}

}  // namespace
}  // namespace sl
