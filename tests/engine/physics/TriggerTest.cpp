/*
 * Checks when trigger enters are reported, to whom and in what order, and which body a volume
 * belongs to. Most tests build a TriggerScene, whose volumes carry an EnterLog that appends to one
 * shared log; they change something, step one frame and compare what Take returns. The rules that
 * emerge are that a pair needs a body on at least one side, a trigger on at least one side and two
 * different owners, and that it reports once per start of overlap. Other tests add handlers that
 * remove or recycle the other object while reports are still going out. The last test needs no
 * step and reads world bounds straight from the transforms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"

namespace sl {
namespace {

constexpr float kStep = 0.02f;  // one frame = one fixed step

// Writes "<own object>:<other object>" for every trigger enter it receives.
struct EnterLog : Component {
  // Borrowed, not owned: the vector must outlive this component. Sharing one vector between
  // objects is what makes the order of reports across them visible.
  std::vector<std::string>* log;
  explicit EnterLog(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(Collider& other) override {
    log->push_back(gameObject().name() + ":" + other.gameObject().name());
  }
};

// EnterLog components keep the address of log, so a TriggerScene has to stay where it was built.
struct TriggerScene {
  std::vector<std::string> log;  // declared first: outlives the scene
  Scene scene;

  // The box keeps its default 1 x 1 x 1 size, so two unrotated volumes overlap when their centres
  // are less than 1 apart on each axis. Creation order matters to callers, because it decides
  // which side hears first.
  SceneObject& Volume(const std::string& name, Vec3 position, bool withBody) {
    SceneObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    if (withBody) o.AddComponent<PhysicsBody>();
    o.AddComponent<BoxTrigger>();
    o.AddComponent<EnterLog>(&log);
    return o;
  }
  // Empties the log as it returns it, so each comparison sees only what was reported since the
  // previous call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

// The volume that entered the world first hears first, also after re-entering.
const std::vector<std::string> kEnterBoth = {"target:mover", "mover:target"};
const std::vector<std::string> kNothing = {};

// What each frame does before it is stepped, and which reports that frame must produce.
struct Frame {
  const char* action;  // "", "apart", "together", "deactivate", "activate", "off", "on"
  std::vector<std::string> expected;
};
// The frames run in order on one scene, so each starts from the state its predecessors left
// behind.
struct Scenario {
  const char* name;
  bool moverHasBody;
  std::vector<Frame> frames;
};

// "together" puts the mover half a unit from the target at the origin, which overlaps it; "apart"
// puts it 10 away. A string that matches no branch, such as "", changes nothing, so a new action
// name needs its own branch here.
void Apply(const std::string& action, SceneObject& mover) {
  if (action == "apart")
    mover.transform().SetPosition({10, 0, 0});
  else if (action == "together")
    mover.transform().SetPosition({0.5f, 0, 0});
  else if (action == "deactivate")
    mover.SetActive(false);
  else if (action == "activate")
    mover.SetActive(true);
  else if (action == "off")
    mover.GetComponent<BoxTrigger>()->SetEnabled(false);
  else if (action == "on")
    mover.GetComponent<BoxTrigger>()->SetEnabled(true);
}

TEST(Triggers, EnterOncePerStartOfOverlap) {
  const std::vector<Scenario> scenarios = {
      // The main path: the first step of overlap reports to both objects, later ones stay silent.
      {"stays overlapped", true, {{"", kEnterBoth}, {"", kNothing}, {"", kNothing}}},
      {"part and meet again",
       true,
       {{"", kEnterBoth}, {"apart", kNothing}, {"", kNothing}, {"together", kEnterBoth}, {"", kNothing}}},
      // Deactivation forgets the pair even though the boxes never parted.
      {"deactivate and re-activate",
       true,
       {{"", kEnterBoth}, {"deactivate", kNothing}, {"activate", kEnterBoth}, {"", kNothing}}},
      {"collider switched off, on again while overlapping",
       true,
       {{"", kEnterBoth}, {"off", kNothing}, {"", kNothing}, {"on", kEnterBoth}, {"", kNothing}}},
      // Switched off and on within one frame still starts fresh.
      {"off and on between two steps", true, {{"", kEnterBoth}, {"off", kNothing}, {"on", kEnterBoth}}},
      {"collider switched off before meeting", true, {{"off", kNothing}, {"", kNothing}}},
      // No body on either side: never reported, however long they overlap.
      {"static-static", false, {{"", kNothing}, {"apart", kNothing}, {"together", kNothing}}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    TriggerScene t;
    t.Volume("target", {0, 0, 0}, false);
    // The mover starts out overlapping, so the very first step already counts as the start of an
    // overlap unless the first action prevents it.
    SceneObject& mover = t.Volume("mover", {0.5f, 0, 0}, s.moverHasBody);
    for (size_t i = 0; i < s.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      Apply(s.frames[i].action, mover);
      t.scene.Step(kStep);
      // Compared frame by frame, so a report that arrives one step late fails as well as one that
      // is missing.
      EXPECT_EQ(t.Take(), s.frames[i].expected);
    }
  }
}

TEST(Triggers, DeliveredToEveryEnabledComponentOfBothObjects) {
  TriggerScene t;
  SceneObject& target = t.Volume("target", {0, 0, 0}, false);
  t.Volume("mover", {0, 0, 0}, true);
  // Volume already gave the target one EnterLog. This makes a second enabled one, and the next
  // line a third that is disabled, so the target should log twice and the mover once.
  target.AddComponent<EnterLog>(&t.log);
  target.AddComponent<EnterLog>(&t.log).SetEnabled(false);
  t.scene.Step(kStep);
  std::vector<std::string> got = t.Take();
  // Sorted because this test is about who receives the report, not about the order between
  // receivers.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"mover:target", "target:mover", "target:mover"}))
      << "two enabled recorders on target, the disabled one silent";
}

TEST(Triggers, BodyOnAncestorCarriesChildVolumesAndOwnVolumesNeverMeet) {
  TriggerScene t;
  SceneObject& pack = t.scene.CreateObject("pack");
  // A kinematic body ignores velocity but still counts as a body, which is enough to make its
  // child volumes report against static ones.
  pack.AddComponent<PhysicsBody>().isKinematic = true;
  // The two blocks overlap each other by half a unit, so only their shared body keeps that pair
  // silent. The pack stands at the origin, so parenting leaves their world positions as given.
  SceneObject& blockA = t.Volume("blockA", {0, 0, 0}, false);
  SceneObject& blockB = t.Volume("blockB", {0.5f, 0, 0}, false);
  blockA.transform().SetParent(&pack.transform());
  blockB.transform().SetParent(&pack.transform());
  t.Volume("zone", {0.25f, 0, 0}, false);
  t.scene.Step(kStep);
  std::vector<std::string> got = t.Take();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"blockA:zone", "blockB:zone", "zone:blockA", "zone:blockB"}))
      << "the static zone meets both blocks of the moving pack; the blocks never meet each other";
}

TEST(Triggers, ReparentedVolumeBelongsToItsNewBodyAtOnce) {
  TriggerScene t;
  SceneObject& pack = t.scene.CreateObject("pack");
  auto& body = pack.AddComponent<PhysicsBody>();
  body.isKinematic = true;
  SceneObject& block = t.Volume("block", {0, 0, 0}, false);
  t.Volume("zone", {0.25f, 0, 0}, false);
  t.scene.Step(kStep);
  EXPECT_EQ(t.Take(), kNothing) << "two static volumes never meet";
  auto* volume = block.GetComponent<BoxTrigger>();
  // From here on the block has a body above it. The check that follows runs before any step, so
  // the new owner has to be known as soon as the parent changes.
  block.transform().SetParent(&pack.transform());
  EXPECT_EQ(volume->attachedBody(), &body) << "without a re-enable";
  t.scene.Step(kStep);
  std::vector<std::string> got = t.Take();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"block:zone", "zone:block"})) << "carried by the pack now";
  // With no parent there is no body left on the chain, so the volume is static again.
  block.transform().SetParent(nullptr);
  EXPECT_EQ(volume->attachedBody(), nullptr);
}

TEST(Triggers, VolumeFollowsBodiesComingAndGoingOnItsChain) {
  // Only volumes a change touches are re-resolved: every kind of change must reach the ones below it.
  TriggerScene t;
  // The chain is pack > row > block, with other as a second possible root. A volume belongs to the
  // nearest enabled body at or above it. The changes below are checked without stepping in
  // between.
  SceneObject& pack = t.scene.CreateObject("pack");
  SceneObject& row = t.scene.CreateObject("row");
  SceneObject& other = t.scene.CreateObject("other");
  row.transform().SetParent(&pack.transform());
  SceneObject& block = t.Volume("block", {0, 0, 0}, false);
  block.transform().SetParent(&row.transform());
  auto* volume = block.GetComponent<BoxTrigger>();
  auto* bystander = t.Volume("bystander", {5, 0, 0}, false).GetComponent<BoxTrigger>();
  t.scene.Step(kStep);
  EXPECT_EQ(volume->attachedBody(), nullptr);

  auto& packBody = pack.AddComponent<PhysicsBody>();
  EXPECT_EQ(volume->attachedBody(), &packBody) << "a body added two levels up";
  auto& rowBody = row.AddComponent<PhysicsBody>();
  EXPECT_EQ(volume->attachedBody(), &rowBody) << "the nearer body wins";
  rowBody.SetEnabled(false);
  EXPECT_EQ(volume->attachedBody(), &packBody) << "back to the far one when the near one goes";
  auto& otherBody = other.AddComponent<PhysicsBody>();
  // The row's own body is disabled at this point, so the search passes over the row and ends at
  // the new parent's body.
  row.transform().SetParent(&other.transform());
  EXPECT_EQ(volume->attachedBody(), &otherBody) << "a parent moved, not the volume itself";
  otherBody.SetEnabled(false);
  EXPECT_EQ(volume->attachedBody(), nullptr);
  // The row now sits under other, whose body is off, so the row's body is the only one left to
  // find.
  rowBody.SetEnabled(true);
  EXPECT_EQ(volume->attachedBody(), &rowBody);
  EXPECT_EQ(bystander->attachedBody(), nullptr) << "a volume off the chain is untouched";
  // While the block is inactive, the row moves back under pack and loses its own body. The block
  // must find pack's body, which stayed enabled, when it returns rather than keep the row's body
  // it had before.
  block.SetActive(false);
  row.transform().SetParent(&pack.transform());
  rowBody.SetEnabled(false);
  block.SetActive(true);
  EXPECT_EQ(volume->attachedBody(), &packBody) << "changes made while the volume was out of the world";
}

TEST(Triggers, NonTriggerPairIsSilentButTriggerWithSolidReports) {
  TriggerScene t;
  SceneObject& target = t.Volume("target", {0, 0, 0}, false);
  SceneObject& mover = t.Volume("mover", {0, 0, 0}, true);
  // The boxes coincide and the mover has a body, so the missing trigger flag is the only reason
  // for silence.
  target.GetComponent<BoxTrigger>()->isTrigger = false;
  mover.GetComponent<BoxTrigger>()->isTrigger = false;
  t.scene.Step(kStep);
  EXPECT_EQ(t.Take(), kNothing);
  // The boxes have overlapped since the previous step, yet turning one of them into a trigger
  // counts as a new start. One trigger is enough for both sides to be told.
  mover.GetComponent<BoxTrigger>()->isTrigger = true;
  t.scene.Step(kStep);
  EXPECT_EQ(t.Take(), kEnterBoth);
}

// Deactivates (or destroys) the object it touches, as a block does with a bullet.
struct Consumer : Component {
  // The two modes differ in timing: deactivation takes effect at once, in the middle of delivery,
  // while a destroy waits for the end of the frame.
  bool destroy = false;
  void OnTriggerEnter(Collider& other) override {
    if (destroy)
      scene().Destroy(other.gameObject());
    else
      other.gameObject().SetActive(false);
  }
};

TEST(Triggers, HandlerThatDeactivatesTheOtherObjectDuringDelivery) {
  TriggerScene t;
  // Two blocks overlap one bullet in the same step; the first one to hear of it takes the bullet.
  SceneObject& blockA = t.Volume("blockA", {0, 0, 0}, false);
  // With blockA at 0, blockB at 0.5 and the bullet at 0.25, the bullet overlaps both blocks. The
  // blocks are static, so they form no pair with each other.
  SceneObject& blockB = t.Volume("blockB", {0.5f, 0, 0}, false);
  blockA.AddComponent<Consumer>();
  blockB.AddComponent<Consumer>();
  SceneObject& bullet = t.Volume("bullet", {0.25f, 0, 0}, true);
  t.scene.Step(kStep);
  EXPECT_EQ(t.Take(), std::vector<std::string>{"blockA:bullet"})
      << "the bullet's side and the second block's pair are skipped once the bullet is gone";
  EXPECT_FALSE(bullet.activeSelf());
  // Deactivation drops both pairs, including the one never delivered. That is why the overlap can
  // be reported afresh after the bullet returns.
  EXPECT_EQ(t.scene.physics().touchingPairCount(), 0u);

  bullet.SetActive(true);  // back from the pool, still inside both blocks
  t.scene.Step(kStep);
  EXPECT_EQ(t.Take(), std::vector<std::string>{"blockA:bullet"});
}

// Switches the other volume off and on again at once, as a pooled object taken back and re-used in
// one handler would.
struct Recycler : Component {
  // The volume is enabled again when this returns, so looking at its enabled state is not enough
  // to drop the pending report to its side. Delivery has to notice that it left the world in
  // between.
  void OnTriggerEnter(Collider& other) override {
    other.SetEnabled(false);
    other.SetEnabled(true);
  }
};

TEST(Triggers, VolumeSwitchedOffAndOnDuringDeliveryStartsFresh) {
  TriggerScene t;
  SceneObject& block = t.Volume("block", {0, 0, 0}, false);
  block.AddComponent<Recycler>();
  t.Volume("bullet", {0.25f, 0, 0}, true);
  t.scene.Step(kStep);
  EXPECT_EQ(t.Take(), std::vector<std::string>{"block:bullet"})
      << "the bullet's side of the old pair is dropped";
  // The handler recycles the bullet in this step too, so once more only the block's side is heard.
  t.scene.Step(kStep);
  EXPECT_EQ(t.Take(), (std::vector<std::string>{"block:bullet"})) << "and the overlap begins again";
}

TEST(Triggers, DestroyedObjectTakesPartUntilRemoved) {
  TriggerScene t;
  SceneObject& blockA = t.Volume("blockA", {0, 0, 0}, false);
  t.Volume("blockB", {0.5f, 0, 0}, false);
  // Only blockA destroys the bullet. Two pairs with two sides each still give four reports, unlike
  // with deactivation.
  blockA.AddComponent<Consumer>().destroy = true;
  SceneObject& bullet = t.Volume("bullet", {0.25f, 0, 0}, true);
  // Copied before the step, because the bullet reference is no longer usable once the object has
  // been removed.
  const ObjectId bulletId = bullet.id();
  t.scene.Step(kStep);
  std::vector<std::string> got = t.Take();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got,
            (std::vector<std::string>{"blockA:bullet", "blockB:bullet", "bullet:blockA", "bullet:blockB"}))
      << "a destroy is applied at the end of the frame: this step's reports all go out";
  EXPECT_FALSE(t.scene.IsAlive(bulletId));
  // Just the two blocks are left; the bullet's volume went with its object.
  EXPECT_EQ(t.scene.physics().colliders().size(), 2u);
  EXPECT_EQ(t.scene.physics().touchingPairCount(), 0u);
}

TEST(Triggers, BoxFollowsWorldScaleAndRotation) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.transform().SetLocalScale({2, 2, 2});
  parent.transform().SetPosition({10, 0, 0});
  SceneObject& o = scene.CreateObject("o", &parent);
  o.transform().SetLocalPosition({1, 0, 0});
  auto& box = o.AddComponent<BoxTrigger>();
  box.center = {0, 1, 0};
  // World values follow from the parent's scale of 2 and its offset of 10: the centre is x = 10 +
  // 2 x 1 = 12 and y = 2 x 1 = 2, and the size is 4 x 2 x 2.
  box.size = {2, 1, 1};
  Bounds b = box.worldBounds();
  EXPECT_NEAR(b.center().x, 12, 1e-5f);
  EXPECT_NEAR(b.center().y, 2, 1e-5f);
  EXPECT_NEAR(b.size().x, 4, 1e-5f);
  EXPECT_NEAR(b.size().y, 2, 1e-5f);
  // A quarter turn about y swaps the x and z extents; an eighth turn encloses the diagonal.
  o.transform().SetLocalEulerAngles({0, 90, 0});
  b = box.worldBounds();
  EXPECT_NEAR(b.size().x, 2, 1e-4f);
  EXPECT_NEAR(b.size().z, 4, 1e-4f);
  o.transform().SetLocalEulerAngles({0, 45, 0});
  b = box.worldBounds();
  // The enclosing width is 4 cos 45 + 2 sin 45 = 6 / sqrt(2), about 4.24, wider than the box's own
  // 4.
  EXPECT_NEAR(b.size().x, 6 / std::sqrt(2.0f), 1e-4f);
}

}  // namespace
}  // namespace sl
