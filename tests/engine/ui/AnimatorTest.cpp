/*
 * Checks the built-in fades of the Animator and the way it keeps triggers, bools and floats.
 * FadeScene builds a canvas, a panel and an animated element and stops game time, so a fade that
 * moves must be running on real time. The tests show and hide the panel or set a trigger, step
 * frames until alpha reaches its end, and then look at the alpha, the state and the trigger flags.
 * One test goes through the UI to see that alpha also decides whether a button takes a tap.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace sl {
namespace {

constexpr float kFrame = 1.0f / 60;

// An animated element on a panel, with the game paused (time scale 0): fades run on real time.
struct FadeScene {
  Scene scene;
  SceneObject& canvas = scene.CreateObject("Canvas");
  SceneObject& panel = scene.CreateObject("Panel", &canvas);
  SceneObject& element = scene.CreateObject("title", &panel);
  Animator* animator;

  FadeScene() {
    canvas.AddComponent<Canvas>();
    element.AddComponent<UiRect>().SetStretch();
    element.AddComponent<Image>();
    animator = &element.AddComponent<Animator>();
    animator->fadeInOnEnable = true;
    scene.time().SetTimeScale(0);
  }
  /// Steps frames until `done` or `limit` real seconds; returns the real seconds it took.
  template <class F>
  float StepUntil(F done, float limit) {
    float t = 0;
    // The condition is tested before each frame, so the result is 0 if it already holds. On a
    // timeout the result is at least the limit, which then fails the upper bounds of the callers.
    while (!done() && t < limit) {
      scene.Step(kFrame);
      t += kFrame;
    }
    return t;
  }
};

TEST(Animator, FadesReachTheirEndWithinThePanelChangeAtTimeScaleZero) {
  FadeScene s;
  Animator& a = *s.animator;
  s.panel.SetActive(false);
  s.panel.SetActive(true);  // shown: the element fades in by itself
  EXPECT_EQ(a.alpha(), 0.0f);
  EXPECT_EQ(a.currentState(), Animator::kFadeIn);
  s.scene.Step(0.1f);
  EXPECT_GT(a.alpha(), 0.0f) << "the fade advances with real time although game time stands still";
  EXPECT_LT(a.alpha(), 1.0f) << "a fade, not a jump";
  // The 0.1 s stepped by hand above belongs to the fade and is added to the time measured here.
  float in = 0.1f + s.StepUntil([&] { return a.alpha() == 1.0f; }, 1.0f);
  EXPECT_LE(in, 0.4f);
  EXPECT_EQ(s.scene.time().time(), 0.0) << "no game time passed";

  a.SetTrigger(Animator::kFadeOut);
  float out = s.StepUntil([&] { return a.alpha() == 0.0f; }, 1.0f);
  EXPECT_LE(out, 0.4f);
  // The lower bound catches a fade-out that jumps to its end, which the upper bound alone would
  // accept.
  EXPECT_GE(out, 0.2f) << "takes about its 0.25 s";
  EXPECT_EQ(a.currentState(), Animator::kFadeOut);
  EXPECT_FALSE(a.GetTrigger(Animator::kFadeOut)) << "a fade trigger is consumed";

  a.SetTrigger(Animator::kFadeIn);
  EXPECT_LE(s.StepUntil([&] { return a.alpha() == 1.0f; }, 1.0f), 0.4f);
}

TEST(Animator, ShowingAgainRestartsAndDropsPendingTriggers) {
  FadeScene s;
  Animator& a = *s.animator;
  s.StepUntil([&] { return a.alpha() == 1.0f; }, 1.0f);
  s.panel.SetActive(false);
  a.SetTrigger(Animator::kFadeOut);  // set while hidden (a bottom row faded out off screen)
  s.panel.SetActive(true);
  // The condition never holds, so this runs the full 0.5 s, about twice the length of a fade-out.
  // A trigger left over from the hidden time would have hidden the element by then.
  s.StepUntil([&] { return false; }, 0.5f);
  EXPECT_EQ(a.alpha(), 1.0f) << "the stale fade-out must not hide the element just shown";

  a.fadeInOnEnable = false;
  a.SetTrigger(Animator::kFadeOut);
  s.StepUntil([&] { return a.alpha() == 0.0f; }, 1.0f);
  s.panel.SetActive(false);
  s.panel.SetActive(true);
  // No frame is stepped after showing the panel, so enabling itself must reset both the alpha and
  // the state.
  EXPECT_EQ(a.alpha(), 1.0f) << "without its own fade-in an element shows at full alpha";
  EXPECT_EQ(a.currentState(), Animator::kIdle);
}

TEST(Animator, AFadedOutButtonCatchesNoTap) {
  FadeScene s;
  int clicks = 0;
  s.element.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  s.StepUntil([&] { return s.animator->alpha() == 1.0f; }, 1.0f);
  EXPECT_TRUE(s.scene.ui().ClickButton(s.element));
  s.animator->SetTrigger(Animator::kFadeOut);
  s.StepUntil([&] { return s.animator->alpha() == 0.0f; }, 1.0f);
  // The result of ClickButton tells whether the tap was taken, and the click count below confirms
  // that the listener was not run.
  EXPECT_FALSE(s.scene.ui().ClickButton(s.element));
  EXPECT_EQ(clicks, 1);
}

TEST(Animator, OtherTriggersFlagsAndNumbersAreKept) {
  FadeScene s;
  Animator& a = *s.animator;
  a.SetTrigger("Click");
  s.scene.Step(kFrame);
  EXPECT_TRUE(a.GetTrigger("Click")) << "no built-in animation consumes it";
  EXPECT_EQ(a.TriggerCount("Click"), 1);
  EXPECT_EQ(a.lastTrigger(), "Click");
  a.ResetTrigger("Click");
  EXPECT_FALSE(a.GetTrigger("Click"));
  a.SetTrigger("Click");
  // ResetTrigger cleared the flag but left the count alone, so the second SetTrigger brings it to
  // 2.
  EXPECT_EQ(a.TriggerCount("Click"), 2);

  a.SetBool("turningLeft", true);
  a.SetFloat("blend", 0.5f);
  EXPECT_TRUE(a.GetBool("turningLeft"));
  EXPECT_FALSE(a.GetBool("turningRight")) << "unknown flags read false";
  EXPECT_FLOAT_EQ(a.GetFloat("blend"), 0.5f);
  a.SetBool("turningLeft", false);
  EXPECT_FALSE(a.GetBool("turningLeft"));
}

}  // namespace
}  // namespace sl
