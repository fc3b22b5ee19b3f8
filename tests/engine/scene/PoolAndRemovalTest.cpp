// Copies that start switched off (pools) and components removed on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/time/Timers.h"

namespace sl {
namespace {

// Records the hooks of pooled and removed components as text lines, so that each case can compare
// both which hooks ran and in what order. One fixture makes switched-off copies of a two-object
// prefab; the other removes one of two components on the same object. The cases share a pattern:
// act, step the scene if the effect waits for the frame, then take the log and compare. Taking the
// log empties it, so a forgotten take would leak lines into the next check.
struct Hooks : Component {
  std::vector<std::string>* log;
  std::string name;
  Hooks(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void Awake() override { log->push_back(name + ".Awake"); }
  void OnEnable() override { log->push_back(name + ".OnEnable"); }
  void Start() override { log->push_back(name + ".Start"); }
  void Update() override { log->push_back(name + ".Update"); }
  void OnDisable() override { log->push_back(name + ".OnDisable"); }
  void OnDestroy() override { log->push_back(name + ".OnDestroy"); }
  // Never returns, so it can only end by being stopped with its owner.
  Routine Tick() {
    for (;;) {
      log->push_back(name + ".tick");
      co_await NextFrame();
    }
  }
};

struct PoolFixture : ::testing::Test {
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  Prefab bullet{"Bullet", [this](SceneObject& root) {
                  root.AddComponent<Hooks>(&log, "root");
                  scene.CreateObject("trail", &root).AddComponent<Hooks>(&log, "trail");
                }};
  // Leaves an empty log behind, so each check sees only the lines added since the one before.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(PoolFixture, InactiveCopyIsAwokenOnlyWhenFirstSwitchedOn) {
  SceneObject& copy = scene.Instantiate(bullet, {0, 0, 5}, Quat::Identity(), nullptr, false);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "no Awake or OnEnable while in the pool";
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_FALSE(copy.FindChild("trail")->activeInHierarchy());
  EXPECT_TRUE(copy.FindChild("trail")->activeSelf()) << "only the root is switched off";
  EXPECT_EQ(copy.transform().position(), Vec3(0, 0, 5));
  scene.Step(0.02f);
  EXPECT_EQ(Take(), std::vector<std::string>{});

  copy.SetActive(true);  // handed out
  // Waking goes object by object, parent first: the root gets both of its hooks before the trail
  // gets any.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "trail.Awake", "trail.OnEnable"}));
  scene.Step(0.02f);
  // Start has run on both objects before either gets its first Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.Start", "trail.Start", "root.Update", "trail.Update"}));
  copy.SetActive(false);  // back to the pool, then out again: no second Awake
  copy.SetActive(true);
  // Both switches log straight away, with no step between them.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.OnDisable", "trail.OnDisable", "root.OnEnable",
                                              "trail.OnEnable"}));
}

TEST_F(PoolFixture, InactiveCopyMadeInsideASceneLoadStaysAsleepAfterTheLoad) {
  scene.BeginLoad();
  SceneObject& copy = scene.Instantiate(bullet, {}, Quat::Identity(), nullptr, false);
  scene.Instantiate(bullet, {}, Quat::Identity());
  scene.EndLoad();
  // Four lines are one copy's worth, two hooks on each of two objects; waking the inactive copy
  // too would give eight.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"root.Awake", "root.OnEnable", "trail.Awake", "trail.OnEnable"}))
      << "only the active copy";
  copy.SetActive(true);
  EXPECT_EQ(Take().size(), 4u);
}

TEST_F(PoolFixture, DestroyingAnInactiveCopyCallsNoHooks) {
  SceneObject& copy = scene.Instantiate(bullet, {}, Quat::Identity(), nullptr, false);
  scene.Destroy(copy);
  scene.Step(0.02f);
  // OnDestroy is paired with Awake: a copy that was never awoken gets neither.
  EXPECT_EQ(Take(), std::vector<std::string>{});
  EXPECT_EQ(scene.FindByName("Bullet"), nullptr);
}

// One object with two recorded components; the second is the one removed.
struct TwoComponents {
  std::vector<std::string> log;
  Scene scene;
  // Members initialise from top to bottom, so the scene must come before the object and the object
  // before its components. Adding keep before gone also fixes the hook order the cases expect.
  SceneObject& obj = scene.CreateObject("obj");
  Hooks& keep = obj.AddComponent<Hooks>(&log, "keep");
  Hooks& gone = obj.AddComponent<Hooks>(&log, "gone");
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};
// The members live in a plain struct so that the table case below can also build a fresh set for
// each row.
struct RemovalFixture : ::testing::Test, TwoComponents {};

TEST_F(RemovalFixture, RemovedComponentGoesAtTheEndOfTheFrameAndItsRefsTurnEmpty) {
  // Gets Start out of the way, so the step after the removal logs only Update and what the removal
  // causes.
  scene.Step(0.005f);
  Ref<Hooks> ref(&gone);
  Ref<Hooks> other(&keep);
  Ref<SceneObject> objRef(&obj);
  // The routine runs up to its first wait here; that first tick is dropped by Take below.
  gone.StartRoutine(gone.Tick());
  int invoked = 0;
  // Due after 0.001 s, well inside the next 0.005 s step.
  gone.Invoke(0.001f, [&invoked] { ++invoked; });
  Take();
  obj.RemoveComponent(gone);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_TRUE(gone.destroyPending());
  EXPECT_FALSE(keep.destroyPending());
  scene.Step(0.005f);
  // A component marked for removal still gets its Update and its routine's tick in this frame; the
  // closing hooks come last.
  EXPECT_EQ(Take(), (std::vector<std::string>{"keep.Update", "gone.Update", "gone.tick", "gone.OnDisable",
                                              "gone.OnDestroy"}));
  EXPECT_EQ(invoked, 1) << "the call was due in this frame";
  EXPECT_FALSE(ref);
  EXPECT_TRUE(other) << "the rest of the object stays";
  EXPECT_TRUE(objRef);
  EXPECT_EQ(obj.components().size(), 1u);
  EXPECT_EQ(obj.GetComponent<Hooks>(), &keep);
  EXPECT_EQ(scene.routines().Count(), 0u) << "its routine stopped with it";
  // A new component of the same type is a new handle target; the old handle stays empty.
  Hooks& again = obj.AddComponent<Hooks>(&log, "again");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<Hooks>(&again));
  Take();
  scene.Step(0.005f);
  // rfind with position 0 tests for a prefix: it returns 0 only if the line starts with "gone.".
  for (const std::string& line : Take()) EXPECT_NE(line.rfind("gone.", 0), 0u) << line;
}

TEST(ComponentRemoval, HooksMatchTheStateOfTheRemovedComponent) {
  struct Case {
    const char* name;
    void (*prepare)(TwoComponents&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"enabled", [](TwoComponents&) {}, {"gone.OnDisable", "gone.OnDestroy"}},
      {"disabled: no second OnDisable",
       [](TwoComponents& f) { f.gone.SetEnabled(false); },
       {"gone.OnDestroy"}},
      {"object destroyed in the same frame: hooks once",
       [](TwoComponents& f) { f.scene.Destroy(f.obj); },
       {"keep.OnDisable", "gone.OnDisable", "keep.OnDestroy", "gone.OnDestroy"}},
      {"removed twice",
       [](TwoComponents& f) { f.obj.RemoveComponent(f.gone); },
       {"gone.OnDisable", "gone.OnDestroy"}},
  };
  for (const Case& c : cases) {
    TwoComponents f;
    c.prepare(f);
    // Drops the waking hooks and whatever prepare logged. In the disabled case the one OnDisable
    // goes here, which leaves only OnDestroy to expect.
    f.Take();
    // In the last two cases gone is already marked at this point, so this second request must add
    // no hooks.
    f.scene.Destroy(f.gone);
    f.scene.Step(0.005f);
    std::vector<std::string> got;
    // This is the scene's first step, so Start and Update lines turn up as well; the table lists
    // only the closing hooks.
    for (const std::string& line : f.Take())
      if (line.find(".Update") == std::string::npos && line.find(".Start") == std::string::npos)
        got.push_back(line);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(ComponentRemoval, NeverAwokenComponentGetsNoHooksAndARemovedColliderLeavesTheWorld) {
  std::vector<std::string> log;
  Scene scene;
  SceneObject& sleeping = scene.CreateObject("sleeping");
  // Must come before the component is added, or the component would be awoken on an active object.
  sleeping.SetActive(false);
  Hooks& h = sleeping.AddComponent<Hooks>(&log, "h");
  SceneObject& wall = scene.CreateObject("wall");
  auto& box = wall.AddComponent<BoxTrigger>();
  // Without this check, the empty list at the end could pass with a collider that was never
  // registered.
  ASSERT_EQ(scene.physics().colliders().size(), 1u);
  scene.Destroy(h);
  wall.RemoveComponent(box);
  scene.Step(0.02f);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sleeping.components().empty());
  EXPECT_TRUE(scene.physics().colliders().empty());
  EXPECT_TRUE(wall.components().empty());
}

}  // namespace
}  // namespace sl
