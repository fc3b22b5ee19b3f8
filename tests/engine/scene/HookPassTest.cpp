// The hook passes skip inactive components without walking them; these runs check that they still
// call exactly what a walk of every component in creation order would, while hooks switch objects
// and components on and off, add new ones and destroy others in the middle of the passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/scene/Scene.h"

namespace sl {
namespace {

enum class Hook { None, Start, FixedUpdate, Update, LateUpdate };

struct Probe;

// The model: creation order of the live probes, and where the pass being checked has got to.
struct World {
  std::vector<Probe*> order;
  std::vector<SceneObject*> objects;
  std::vector<ObjectId> ids;  // beside objects: a removed object's pointer must not be read
  Scene* scene = nullptr;
  std::mt19937 rng;
  Hook hook = Hook::None;
  size_t last = 0;
  int pass = 0;
  int visits = 0;
  int lateSwitchOnsVisited = 0;  // switched on by an earlier hook of the same pass, then called

  explicit World(uint32_t seed) : rng(seed) {}
  void Visit(Probe& p, Hook h);
  void ExpectNotDue(size_t from, size_t to, Hook h, const Probe* starting = nullptr) const;
  void EndFrame() {
    ExpectNotDue(last + 1, order.size(), hook);
    hook = Hook::None;
  }
  void Churn();
  SceneObject& Spawn(bool active);
};

struct Probe : Component {
  World* world;
  bool churns;
  int switchedOnInPass = -1;
  Probe(World* w, bool c) : world(w), churns(c) { world->order.push_back(this); }
  ~Probe() override { std::erase(world->order, this); }
  void Start() override { Run(Hook::Start); }
  void FixedUpdate() override { Run(Hook::FixedUpdate); }
  void Update() override { Run(Hook::Update); }
  void LateUpdate() override { Run(Hook::LateUpdate); }
  void Run(Hook h) {
    world->Visit(*this, h);
    if (churns) world->Churn();
  }
};

// Whether a walk of every component would call this one for `h` now.
bool Due(const Probe& p, Hook h) {
  if (h == Hook::Start) return !p.started() && p.awoken() && p.isActiveAndEnabled();
  return p.started() && p.isActiveAndEnabled();
}

// `starting` is the probe whose Start is being called: it already reads as started.
void World::ExpectNotDue(size_t from, size_t to, Hook h, const Probe* starting) const {
  if (h == Hook::None) return;
  for (size_t j = from; j < to && j < order.size(); ++j)
    if (order[j] != starting) {
      EXPECT_FALSE(Due(*order[j], h)) << "probe " << j << " was skipped by pass " << static_cast<int>(h)
                                      << " in frame " << scene->time().frameCount();
    }
}

void World::Visit(Probe& p, Hook h) {
  ++visits;
  const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), &p) - order.begin());
  ASSERT_LT(at, order.size());
  // Between two calls no other code ran, so every probe in between must have been not due; across
  // a pass boundary the same holds for the old pass's tail and the new pass's head.
  if (h == hook && at > last) {
    ExpectNotDue(last + 1, at, h);
  } else {
    ExpectNotDue(last + 1, order.size(), hook, h == Hook::Start ? &p : nullptr);
    ExpectNotDue(0, at, h);
    ++pass;
  }
  if (h == Hook::Start)
    EXPECT_TRUE(p.awoken() && p.isActiveAndEnabled());
  else
    EXPECT_TRUE(Due(p, h));
  if (p.switchedOnInPass == pass) ++lateSwitchOnsVisited;
  hook = h;
  last = at;
}

SceneObject& World::Spawn(bool active) {
  std::uniform_int_distribution<size_t> pick(0, objects.size() - 1);
  SceneObject* parent = rng() % 3 == 0 ? objects[pick(rng)] : nullptr;
  if (parent && parent->destroyPending()) parent = nullptr;
  SceneObject& o = scene->CreateObject("o", parent);
  if (!active) o.SetActive(false);
  const int n = 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < n; ++i) o.AddComponent<Probe>(this, true);
  objects.push_back(&o);
  ids.push_back(o.id());
  return o;
}

void World::Churn() {
  std::uniform_int_distribution<size_t> pickObject(1, objects.size() - 1);  // 0 is the marker
  const unsigned op = rng() % 16;
  SceneObject& target = *objects[pickObject(rng)];
  if (op < 6) {
    target.SetActive(rng() % 2 == 0);
  } else if (op < 11) {
    if (target.components().empty()) return;
    auto& p = static_cast<Probe&>(*target.components()[rng() % target.components().size()]);
    const bool on = !p.enabled();
    p.SetEnabled(on);
    if (on && p.isActiveAndEnabled()) p.switchedOnInPass = pass;
  } else if (op < 13) {
    if (objects.size() < 60) Spawn(rng() % 2 == 0);
  } else if (op == 13) {
    if (!target.components().empty()) scene->Destroy(*target.components()[0]);
  } else if (op == 14 && objects.size() > 20) {
    scene->Destroy(target);
  } else if (target.activeSelf() == false) {
    target.SetActive(true);
    for (const auto& c : target.components())
      if (c->isActiveAndEnabled()) static_cast<Probe&>(*c).switchedOnInPass = pass;
  }
}

class HookPasses : public ::testing::TestWithParam<uint32_t> {};

TEST_P(HookPasses, CallWhatAWalkOfEveryComponentWouldCall) {
  World world(GetParam());
  Scene scene;
  world.scene = &scene;
  SceneObject& marker = scene.CreateObject("marker");  // first in every pass: marks where one begins
  marker.AddComponent<Probe>(&world, false);
  world.objects.push_back(&marker);
  world.ids.push_back(marker.id());
  for (int i = 0; i < 40; ++i) world.Spawn(i % 2 == 0);

  for (int frame = 0; frame < 300; ++frame) {
    // Uneven frames: some have no physics step, some two.
    scene.Step(frame % 7 == 0 ? 0.045f : 1.0f / 60);
    world.EndFrame();
    for (size_t i = world.objects.size(); i-- > 0;)
      if (!scene.IsAlive(world.ids[i])) {
        world.objects.erase(world.objects.begin() + static_cast<std::ptrdiff_t>(i));
        world.ids.erase(world.ids.begin() + static_cast<std::ptrdiff_t>(i));
      }
  }
  // The runs must have exercised the cases that matter, not just quiet frames.
  EXPECT_GT(world.visits, 5000);
  EXPECT_GT(world.lateSwitchOnsVisited, 20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HookPasses, ::testing::Values(1u, 2u, 3u, 17u, 99u));

// Leaves Update and FixedUpdate empty: once found empty they leave their passes, the others stay.
struct LateOnly : Component {
  int late = 0;
  void LateUpdate() override { ++late; }
};

TEST(HookPassesEmptyHooks, AComponentKeepsTheHooksItOverridesAcrossDisableAndEnable) {
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  auto& c = o.AddComponent<LateOnly>();
  scene.Step(0.045f);  // two physics steps: FixedUpdate is found empty on the first
  EXPECT_EQ(c.late, 1);
  o.SetActive(false);
  scene.Step(0.045f);
  EXPECT_EQ(c.late, 1);
  o.SetActive(true);
  c.SetEnabled(false);
  c.SetEnabled(true);
  for (int i = 0; i < 3; ++i) scene.Step(0.045f);
  EXPECT_EQ(c.late, 4);
}

}  // namespace
}  // namespace sl
