/*
 * Drives small scenes by hand through Step and compares the results with exact expected lists,
 * frame numbers and poses. Probe components write down what the engine calls: Recorder logs
 * lifecycle hooks into a list held by the test, and Runner logs how far its coroutines got. The
 * frame length is an argument of Step, so hook order, physics steps and routine waits follow from
 * the numbers in each test. Further cases cover object search, deferred destruction, world and
 * local transforms, prefab copies, and the errors logged for a nested frame or a parenting cycle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Routines.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

// Records every hook it receives, so tests can compare the order.
struct Recorder : Component {
  // Borrowed, not owned. Recorders on different objects write to the same list, which is what
  // makes the order between objects visible.
  std::vector<std::string>* log;
  std::string name;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void Awake() override { log->push_back(name + ".Awake"); }
  void OnEnable() override { log->push_back(name + ".OnEnable"); }
  void Start() override { log->push_back(name + ".Start"); }
  void Update() override { log->push_back(name + ".Update"); }
  void FixedUpdate() override { log->push_back(name + ".FixedUpdate"); }
  void LateUpdate() override { log->push_back(name + ".LateUpdate"); }
  void OnDisable() override { log->push_back(name + ".OnDisable"); }
  void OnDestroy() override { log->push_back(name + ".OnDestroy"); }
};

TEST(Scene, LifecycleOrderWithinOneFrame) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  auto& a = scene.CreateObject("a");
  a.AddComponent<Recorder>(&log, "a");
  auto& b = scene.CreateObject("b");
  b.AddComponent<Recorder>(&log, "b");
  // Outside a load, adding a component to an active object runs Awake and OnEnable at once, so
  // both hooks of a come before those of b.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  log.clear();
  scene.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                           "b.Update", "a.LateUpdate", "b.LateUpdate"}))
      << "Start of all first, then the frame's physics step, then Update";
  log.clear();
  scene.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                           "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Scene, LoadDefersAwakeUntilFieldsAreSet) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  scene.BeginLoad();
  auto& a = scene.CreateObject("a");
  a.AddComponent<Recorder>(&log, "a");
  auto& hidden = scene.CreateObject("hidden");
  hidden.AddComponent<Recorder>(&log, "hidden");
  // Switched off while the load is still open, so EndLoad passes it by and its Awake stays owed
  // until the first activation.
  hidden.SetActive(false);
  EXPECT_TRUE(log.empty());
  scene.EndLoad();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  hidden.SetActive(true);  // first activation awakes
  EXPECT_EQ(log, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST(Scene, ActivationPropagatesToChildrenAndFindSkipsInactive) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  auto& parent = scene.CreateObject("parent");
  auto& child = scene.CreateObject("child", &parent);
  child.SetTag("block");
  child.AddComponent<Recorder>(&log, "c");
  // Drops the Awake and OnEnable logged when the component was added, so that only the effect of
  // the deactivation is compared below.
  log.clear();
  parent.SetActive(false);
  // Only the parent's own flag changed. The child keeps its own flag set, which is why
  // reactivating the parent is enough to bring it back.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(log, std::vector<std::string>{"c.OnDisable"});
  EXPECT_EQ(scene.FindWithTag("block"), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
  parent.SetActive(true);
  EXPECT_EQ(scene.FindWithTag("block"), &child);
  EXPECT_NE(scene.FindObjectOfType<Recorder>(), nullptr);
}

// The search order is what builders rely on when two subtrees hold the same name: a deeper match
// under an earlier child wins over a direct match under a later one.
TEST(Scene, FindInChildrenSearchesDepthFirstInChildOrder) {
  Scene scene;
  auto& root = scene.CreateObject("root");
  auto& first = scene.CreateObject("first", &root);
  auto& deep = scene.CreateObject("item", &first);
  // A direct child of root, yet created after "first". A breadth-first search would return this
  // one instead of the deeper match.
  scene.CreateObject("item", &root);
  auto& hidden = scene.CreateObject("hidden", &first);
  hidden.SetActive(false);
  auto& under = scene.CreateObject("under", &hidden);
  EXPECT_EQ(root.FindInChildren("item"), &deep);
  EXPECT_EQ(root.FindInChildren("under"), &under) << "inactive objects are searched too";
  EXPECT_EQ(root.FindInChildren("root"), nullptr) << "the object itself is not a match";
  EXPECT_EQ(root.FindInChildren("missing"), nullptr);
  EXPECT_EQ(root.FindChild("under"), nullptr) << "FindChild stays one level deep";
}

TEST(Scene, SetShownAndShownTolerateNull) {
  Scene scene;
  auto& parent = scene.CreateObject("parent");
  auto& child = scene.CreateObject("child", &parent);
  SetShown(nullptr, true);
  EXPECT_FALSE(Shown(nullptr));
  SetShown(&parent, false);
  EXPECT_FALSE(Shown(&child)) << "shown means active in the hierarchy";
  EXPECT_TRUE(child.activeSelf());
  SetShown(&parent, true);
  EXPECT_TRUE(Shown(&child));
}

TEST(Scene, DestroyIsDeferredAndRefsTurnEmpty) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  auto& obj = scene.CreateObject("obj");
  auto& child = scene.CreateObject("child", &obj);
  auto& rec = obj.AddComponent<Recorder>(&log, "o");
  Ref<Recorder> ref(&rec);
  Ref<SceneObject> childRef(&child);
  // Copied now because obj must not be read once the frame that destroys it has ended.
  const ObjectId oldId = obj.id();
  // Gets Start out of the way, so the frame logged below begins with Update.
  scene.Step(0.005f);  // short frames: no fixed step in this test
  scene.Destroy(obj);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  log.clear();
  scene.Step(0.005f);
  // The doomed object still gets its Update and LateUpdate in this frame. OnDisable and OnDestroy
  // follow only after them.
  EXPECT_EQ(log, (std::vector<std::string>{"o.Update", "o.LateUpdate", "o.OnDisable", "o.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef) << "children go with their parent";
  // A new object reusing the slot does not revive the old handle.
  auto& again = scene.CreateObject("again");
  // Destroying obj and its child freed two slots. Two new objects are made so that one of them
  // takes the old index, whichever order slots are handed out in.
  auto& again2 = scene.CreateObject("again2");
  EXPECT_TRUE(again.id().index == oldId.index || again2.id().index == oldId.index) << "slot reused";
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
}

TEST(Transform, ParentSpaceMovesChildren) {
  Scene scene;
  auto& parent = scene.CreateObject("p");
  auto& child = scene.CreateObject("c", &parent);
  child.transform().SetLocalPosition({0, 0, 2});
  parent.transform().SetPosition({1, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  Vec3 p = child.transform().position();
  // The parent's turn of 90 degrees about y carries local +z onto world +x, so the child's offset
  // (0, 0, 2) becomes (2, 0, 0), and adding the parent's (1, 0, 0) gives x = 3.
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  Vec3 f = parent.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  // Sets a world position under a moved and turned parent, so the local position has to be worked
  // back through the parent for the read to match.
  child.transform().SetPosition({0, 5, 0});
  EXPECT_NEAR(child.transform().position().y, 5, 1e-5);
  Vec3 e = Quat::Euler(10, 20, 30).EulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

// A component whose routines the tests drive.
struct Runner : Component {
  std::vector<std::string> steps;
  Routine WaitGame(float s) {
    steps.push_back("begin");
    co_await Seconds(s);
    // The frame number in the entry shows in which frame the wait ended, not merely that it did.
    steps.push_back("end@" + std::to_string(time().frameCount()));
  }
  Routine WaitReal(float s) {
    co_await RealSeconds(s);
    steps.push_back("real@" + std::to_string(time().frameCount()));
  }
  Routine Forever() {
    // Has no end of its own: it runs until stopped from outside. The await in each round hands
    // control back, without which StartRoutine would not return.
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame();
    }
  }
  Routine Parent() {
    // The outer routine stays suspended until the inner one has finished, so its own entry comes
    // after both of the inner ones.
    co_await Run(WaitGame(0.05f));
    steps.push_back("parent done");
  }
};

TEST(Routines, FirstStepRunsAtOnceAndGameWaitsCountFrames) {
  Scene scene;
  auto& r = scene.CreateObject("r").AddComponent<Runner>();
  r.StartRoutine(r.WaitGame(1.0f));
  EXPECT_EQ(r.steps, std::vector<std::string>{"begin"});
  // With 0.4 s frames a one-second wait takes three frames (1.2 s).
  for (int i = 0; i < 3; ++i) scene.Step(0.4f);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin", "end@3"}));
}

TEST(Routines, GameWaitsFreezeAtTimeScaleZeroWhileRealWaitsRun) {
  Scene scene;
  auto& r = scene.CreateObject("r").AddComponent<Runner>();
  scene.time().SetTimeScale(0);
  r.StartRoutine(r.WaitGame(0.1f));
  r.StartRoutine(r.WaitReal(0.4f));
  for (int i = 0; i < 60; ++i) scene.Step(0.1f);
  // The real wait of 0.4 s is over after four frames of 0.1 s, while the game wait has gained
  // nothing in all 60.
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin", "real@4"}));
  scene.time().SetTimeScale(1);
  scene.Step(0.1f);
  // Frame 61 is the first to add game time, and its 0.1 s covers the whole wait.
  EXPECT_EQ(r.steps.back(), "end@61");
}

TEST(Routines, StopOnDeactivateDestroyAndHandle) {
  Scene scene;
  auto& obj = scene.CreateObject("r");
  auto& r = obj.AddComponent<Runner>();
  RoutineHandle h = r.StartRoutine(r.Forever());
  scene.Step(0.1f);
  // One tick from StartRoutine itself, which runs the body up to its first await, and one from the
  // frame.
  EXPECT_EQ(r.steps.size(), 2u);
  obj.SetActive(false);
  obj.SetActive(true);
  scene.Step(0.1f);
  EXPECT_EQ(r.steps.size(), 2u) << "deactivation stops routines for good";
  EXPECT_FALSE(scene.routines().IsRunning(h));

  h = r.StartRoutine(r.Forever());
  r.StopRoutine(h);
  scene.Step(0.1f);
  // The third tick was written by StartRoutine before the stop. The frame after it adds none.
  EXPECT_EQ(r.steps.size(), 3u);

  r.StartRoutine(r.Forever());
  scene.Destroy(obj);
  // Destruction takes effect at the end of this frame, and the object's routine goes with it.
  scene.Step(0.1f);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST(Routines, RoutineCanRunAndAwaitAnother) {
  Scene scene;
  auto& r = scene.CreateObject("r").AddComponent<Runner>();
  r.StartRoutine(r.Parent());
  // The inner wait of 0.05 s needs three frames of 0.02 s (0.06 s). Five leave room for the outer
  // routine to resume.
  for (int i = 0; i < 5; ++i) scene.Step(0.02f);
  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.steps[2], "parent done");
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

struct Spawned : Component {
  // Static because the copy is built inside Instantiate. The count is shared by all instances, so
  // the test resets it before use.
  static inline int awakeWithChild = 0;
  void Awake() override { awakeWithChild += gameObject().FindChild("barrel") != nullptr; }
};

TEST(Scene, InstantiateBuildsTheCopyBeforeAwakeAndPlacesItInWorldSpace) {
  Scene scene;
  Prefab bullet{"Bullet", [](SceneObject& root) {
                  root.SetTag("bullet");
                  // Added before the barrel on purpose: if Awake ran right here, it would find no
                  // child and the count would stay 0.
                  root.AddComponent<Spawned>();
                  root.scene().CreateObject("barrel", &root);
                }};
  auto& parent = scene.CreateObject("pool");
  parent.transform().SetPosition({10, 0, 0});
  Spawned::awakeWithChild = 0;
  SceneObject& copy = scene.Instantiate(bullet, {1, 2, 3}, Quat::Identity(), &parent);
  EXPECT_EQ(Spawned::awakeWithChild, 1) << "Awake sees the whole copy";
  EXPECT_EQ(copy.prefab(), &bullet) << "the template is the pool key";
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
  // The position passed in is a world one, so under a parent at x = 10 the local x is 1 - 10 = -9.
  EXPECT_EQ(copy.transform().localPosition(), Vec3(-9, 2, 3));
  EXPECT_EQ(scene.FindWithTag("bullet"), &copy);
}

// A hook that drives the scene itself: its frame is refused, the outer one runs to its end.
struct NestedStepper : Component {
  int updates = 0;
  void Update() override {
    ++updates;
    // Were this call accepted, the inner frame would call Update again and recurse without end.
    scene().Step(0.02f);
  }
};

TEST(Scene, AFrameStartedInsideAFrameIsRefusedWithAnError) {
  LogCapture log;
  Scene scene;
  auto& stepper = scene.CreateObject("stepper").AddComponent<NestedStepper>();
  scene.Step(0.02f);
  scene.Step(0.02f);
  EXPECT_EQ(scene.time().frameCount(), 2);
  EXPECT_EQ(stepper.updates, 2);
  // One refusal for each of the two outer frames, neither of which was cut short or counted twice.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A frame was started during a frame; it does not run"));
}

TEST(Scene, ParentingUnderAnOwnDescendantIsRefusedWithAnError) {
  LogCapture log;
  Scene scene;
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b", &a);
  SceneObject& c = scene.CreateObject("c", &b);
  // Covers a direct child and a grandchild, since a check of the immediate children alone would
  // miss c.
  for (SceneObject* below : {&b, &c}) {
    SCOPED_TRACE(below->name());
    // Each round must find its own message, not one left over from the round before.
    log.Clear();
    a.transform().SetParent(&below->transform());
    // A refused call must leave the whole chain as it was, so all three links are checked.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Cannot put \"a\" under \"" + below->name() + "\": it lies below it"));
  }
  log.Clear();
  c.transform().SetParent(&a.transform());  // up the chain is no cycle
  EXPECT_EQ(c.parent(), &a);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace sl
