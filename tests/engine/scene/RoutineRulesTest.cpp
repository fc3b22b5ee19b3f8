// Which routines may start, and when an outer routine goes on after its inner one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

// Checks when routines may start and in which frame they resume, using one component whose
// routines write their progress into its own steps. A started routine runs at once up to its first
// wait, so a step recorded before any frame proves that it was accepted. Later entries carry the
// frame count, which shows exactly when each level went on. Since the routines write to their
// owner, none may outlive it.
struct Worker : Component {
  std::vector<std::string> steps;
  bool* refusedInDestroy = nullptr;  // outlives the worker
  Routine Touch() {
    for (;;) {
      steps.push_back("step");  // writes to the owner: freed memory if the owner is gone
      co_await NextFrame();
    }
  }
  // The name is taken by value because the routine reads it after the wait, when the caller's
  // argument is gone.
  Routine Wait(float s, std::string name) {
    co_await Seconds(s);
    steps.push_back(name + "@" + std::to_string(time().frameCount()));
  }
  Routine Outer(float s) {
    co_await Run(Wait(s, "inner"));
    steps.push_back("outer@" + std::to_string(time().frameCount()));
  }
  Routine Outermost(float s) {
    co_await Run(Outer(s));
    steps.push_back("outermost@" + std::to_string(time().frameCount()));
  }
  // Takes a pointer because the handle is filled in only after this routine has started; the
  // handle must stay alive until it is read.
  Routine Waiter(RoutineHandle* h) {
    co_await NextFrame();  // the other routine is started after this one
    co_await WaitFor(*h);
    steps.push_back("waiter@" + std::to_string(time().frameCount()));
  }
  void OnDestroy() override {
    // A refused start returns an empty handle, which reads as false.
    if (refusedInDestroy) *refusedInDestroy = !StartRoutine(Touch());
  }
};

TEST(RoutineRules, RefusedOnAnOwnerBeingDestroyedOrInactive) {
  struct Case {
    const char* name;
    void (*prepare)(Scene&, SceneObject&, Worker&);
    bool starts;
    const char* error;  // logged, or null
  };
  const Case cases[] = {
      {"active", [](Scene&, SceneObject&, Worker&) {}, true, nullptr},
      {"disabled component on an active object", [](Scene&, SceneObject&, Worker& w) { w.SetEnabled(false); },
       true, nullptr},
      {"owner marked for destruction", [](Scene& s, SceneObject& o, Worker&) { s.Destroy(o); }, false,
       nullptr},
      {"component marked for removal", [](Scene& s, SceneObject&, Worker& w) { s.Destroy(w); }, false,
       nullptr},
      {"inactive object", [](Scene&, SceneObject& o, Worker&) { o.SetActive(false); }, false,
       "Routine not started: object \"worker\" is inactive"},
      {"inactive parent",
       [](Scene& s, SceneObject& o, Worker&) {
         SceneObject& parent = s.CreateObject("parent");
         o.transform().SetParent(&parent.transform());
         // The worker's own switch stays on; it is inactive only through its parent.
         parent.SetActive(false);
       },
       false, "Routine not started: object \"worker\" is inactive"},
  };
  for (const Case& c : cases) {
    Scene scene;
    SceneObject& obj = scene.CreateObject("worker");
    auto& w = obj.AddComponent<Worker>();
    // No step follows, so a worker marked for destruction still exists when it is asked to start a
    // routine.
    c.prepare(scene, obj, w);
    // Created after prepare, so it counts only what the start itself logs.
    LogCapture log;
    RoutineHandle h = w.StartRoutine(w.Touch());
    EXPECT_EQ(static_cast<bool>(h), c.starts) << c.name;
    EXPECT_EQ(w.steps.size(), c.starts ? 1u : 0u) << c.name << ": the first step runs only if started";
    // Refusal because of pending destruction is silent; refusal because of inactivity logs one
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0) << c.name;
    if (c.error) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.name;
    }
  }
}

TEST(RoutineRules, RoutineStartedFromOnDestroyIsRefused) {
  Scene scene;
  SceneObject& obj = scene.CreateObject("worker");
  // Starts as false, so the case passes only if OnDestroy really ran and the start was refused.
  bool refused = false;
  obj.AddComponent<Worker>().refusedInDestroy = &refused;
  scene.Destroy(obj);
  scene.Step(0.02f);
  EXPECT_TRUE(refused);
  EXPECT_EQ(scene.routines().Count(), 0u) << "nothing is left scheduled with a freed owner";
  scene.Step(0.02f);  // under ASan, a routine left behind would write to freed memory here
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST(RoutineRules, OuterRoutineGoesOnInTheFrameItsInnerOneEnds) {
  Scene scene;
  auto& w = scene.CreateObject("worker").AddComponent<Worker>();
  w.StartRoutine(w.Outermost(0.4f));  // a 0.4 s wait three routines deep
  // Two frames more than needed: if each level lost a frame, outer@5 and outermost@6 would show up
  // in the comparison.
  for (int i = 0; i < 6; ++i) scene.Step(0.1f);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"inner@4", "outer@4", "outermost@4"}))
      << "0.4 s in frames of 0.1 s is four frames, at every level";

  Worker& v = scene.CreateObject("other").AddComponent<Worker>();
  RoutineHandle awaited;
  // Being listed first is the hard case: a single pass in list order would reach the waiter before
  // the awaited routine ends and resume it a frame late.
  v.StartRoutine(v.Waiter(&awaited));  // listed before the routine it waits on
  awaited = v.StartRoutine(v.Wait(0.2f, "awaited"));
  for (int i = 0; i < 4; ++i) scene.Step(0.1f);
  // Six frames have already run, so a 0.2 s wait in frames of 0.1 s ends in frame 8.
  EXPECT_EQ(v.steps, (std::vector<std::string>{"awaited@8", "waiter@8"}));
}

}  // namespace
}  // namespace sl
