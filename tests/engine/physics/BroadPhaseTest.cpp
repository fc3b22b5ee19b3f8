// The sweep must find exactly the pairs that testing every pair finds. A random field of static and
// moving volumes (some nested under moving parents, some rotated) is stepped for a while and every
// reported enter is checked against a brute-force model of the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"
#include "engine/util/Random.h"

namespace sl {
namespace {

using PairSet = std::set<std::pair<const Collider*, const Collider*>>;

struct PairLog : Component {
  PairSet* reported;
  explicit PairLog(PairSet* r) : reported(r) {}
  void OnTriggerEnter(Collider& other) override {
    const Collider* self = GetComponent<Collider>();
    reported->insert(std::minmax(self, static_cast<const Collider*>(&other)));
  }
};

// Turns its body around now and then, so pairs begin and end all through the run.
struct Wanderer : Component {
  Random* random;
  explicit Wanderer(Random* r) : random(r) {}
  void FixedUpdate() override {
    if (random->Range(0, 10) == 0)
      GetComponent<PhysicsBody>()->velocity = {random->Range(-8.0f, 8.0f), 0, random->Range(-8.0f, 8.0f)};
  }
};

PhysicsBody* BodyOf(const Collider& c) {
  for (const SceneObject* o = &c.gameObject(); o; o = o->parent())
    if (auto* b = o->GetComponent<PhysicsBody>()) return b;
  return nullptr;
}

PairSet BruteForce(const std::vector<Collider*>& all) {
  std::vector<PhysicsBody*> bodies;
  std::vector<Bounds> boxes;
  for (const Collider* c : all) {
    bodies.push_back(BodyOf(*c));
    boxes.push_back(c->worldBounds());
  }
  PairSet out;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      if (bodies[i] == bodies[j]) continue;  // both static, or one body
      if (boxes[i].Intersects(boxes[j]))
        out.insert(std::minmax(static_cast<const Collider*>(all[i]), static_cast<const Collider*>(all[j])));
    }
  return out;
}

TEST(BroadPhase, SweepFindsExactlyTheNewOverlapsOfABruteForceTest) {
  PairSet reported;  // outlives the scene
  Scene scene;
  Random random(42);
  std::vector<Collider*> all;
  auto volume = [&](SceneObject& o) {
    auto& box = o.AddComponent<BoxTrigger>();
    box.size = {random.Range(0.3f, 3.0f), random.Range(0.3f, 2.0f), random.Range(0.3f, 3.0f)};
    o.AddComponent<PairLog>(&reported);
    all.push_back(&box);
  };
  for (int i = 0; i < 120; ++i) {  // static field, a few turned
    SceneObject& o = scene.CreateObject("static");
    o.transform().SetPosition(
        {random.Range(-20.0f, 20.0f), random.Range(-1.0f, 1.0f), random.Range(-20.0f, 20.0f)});
    if (i % 7 == 0) o.transform().SetEulerAngles({0, random.Range(0.0f, 90.0f), 0});
    volume(o);
  }
  for (int i = 0; i < 20; ++i) {  // movers; every fifth carries two child volumes of its own
    SceneObject& o = scene.CreateObject("mover");
    o.transform().SetPosition({random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)});
    o.AddComponent<PhysicsBody>();
    o.AddComponent<Wanderer>(&random);
    volume(o);
    if (i % 5 == 0)
      for (int k = 0; k < 2; ++k) {
        SceneObject& child = scene.CreateObject("part", &o);
        child.transform().SetLocalPosition({static_cast<float>(k) * 1.5f - 0.75f, 0, 0});
        volume(child);
      }
  }

  PairSet before = BruteForce(all);
  int enters = 0;
  for (int step = 0; step < 400; ++step) {
    reported.clear();
    scene.Step(Time::kFixedDeltaTime);
    PairSet now = BruteForce(all);
    PairSet expected;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::inserter(expected, expected.end()));
    if (step == 0) expected = now;  // nothing was touching before the first step
    ASSERT_EQ(reported, expected) << "step " << step;
    enters += static_cast<int>(reported.size());
    before = std::move(now);
  }
  EXPECT_GT(enters, 100) << "the run exercised many starts of overlap";
}

}  // namespace
}  // namespace sl
