// The sweep must find exactly the pairs that testing every pair finds. A random field of static and
// moving volumes (some nested under moving parents, some rotated) is stepped for a while and every
// reported enter is checked against a brute-force model of the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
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

// Writes every enter it hears, in the order heard.
struct OrderLog : Component {
  std::vector<std::pair<const Collider*, const Collider*>>* heard;
  explicit OrderLog(std::vector<std::pair<const Collider*, const Collider*>>* h) : heard(h) {}
  void OnTriggerEnter(Collider& other) override { heard->push_back({GetComponent<Collider>(), &other}); }
};

// Pooled copies come and go by the dozen in one step, volumes switch off and on, stop being
// triggers, hop from body to body and jump across the field. Every step's reports must be exactly
// the overlaps a model says just began, in the order of the volumes' first entry into the world,
// the first-registered side hearing first.
TEST(BroadPhase, ChurnOfVolumesReportsWhatAModelExpectsInOrder) {
  std::vector<std::pair<const Collider*, const Collider*>> heard;  // outlives the scene
  Scene scene;
  Random random(7);
  struct Volume {
    SceneObject* object;
    BoxTrigger* box;
  };
  std::vector<Volume> volumes;
  std::vector<SceneObject*> movers;
  auto add = [&](SceneObject& o) {
    auto& box = o.AddComponent<BoxTrigger>();
    box.size = {random.Range(0.5f, 3.0f), random.Range(0.5f, 2.0f), random.Range(0.5f, 3.0f)};
    o.AddComponent<OrderLog>(&heard);
    volumes.push_back({&o, &box});
  };
  auto somewhere = [&] { return Vec3{random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)}; };
  for (int i = 0; i < 90; ++i) {
    SceneObject& o = scene.CreateObject("static");
    o.transform().SetPosition(somewhere());
    add(o);
  }
  for (int i = 0; i < 25; ++i) {
    SceneObject& o = scene.CreateObject("mover");
    o.transform().SetPosition(somewhere());
    o.AddComponent<PhysicsBody>().velocity = {random.Range(-6.0f, 6.0f), 0, random.Range(-6.0f, 6.0f)};
    add(o);
    movers.push_back(&o);
  }
  for (int i = 0; i < 20; ++i) {  // parts that change hands: under a mover, or loose
    SceneObject& o = scene.CreateObject("part", movers[static_cast<size_t>(i) % movers.size()]);
    o.transform().SetLocalPosition({1, 0, 0});
    add(o);
  }
  const size_t firstPart = volumes.size() - 20;

  // The order of reports: first entry into the world, which is creation order here.
  std::map<const Collider*, size_t> rank;
  for (size_t i = 0; i < volumes.size(); ++i) rank[volumes[i].box] = i;
  ASSERT_EQ(scene.physics().colliders().size(), volumes.size());
  for (size_t i = 0; i < volumes.size(); ++i) ASSERT_EQ(scene.physics().colliders()[i], volumes[i].box);

  auto inWorld = [](const Volume& v) { return v.object->activeInHierarchy() && v.box->enabled(); };
  auto bodyOf = [](const Volume& v) -> const PhysicsBody* {
    for (const SceneObject* o = v.object; o; o = o->parent())
      if (auto* b = o->GetComponent<PhysicsBody>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
  };
  // Registrations: a volume that leaves the world and comes back starts afresh.
  std::vector<int> registration(volumes.size(), 0);
  std::vector<bool> was(volumes.size(), true);
  auto noteRegistrations = [&] {
    for (size_t i = 0; i < volumes.size(); ++i) {
      const bool now = inWorld(volumes[i]);
      if (now && !was[i]) ++registration[i];
      was[i] = now;
    }
  };
  using Seen = std::tuple<size_t, size_t, int, int>;  // ranks lo, hi and their registrations
  auto overlapsNow = [&] {
    std::set<Seen> out;
    std::vector<Bounds> boxes;
    for (const Volume& v : volumes) boxes.push_back(v.box->worldBounds());
    for (size_t i = 0; i < volumes.size(); ++i)
      for (size_t j = i + 1; j < volumes.size(); ++j) {
        const Volume &a = volumes[i], &b = volumes[j];
        if (!inWorld(a) || !inWorld(b) || bodyOf(a) == bodyOf(b)) continue;
        if (!a.box->isTrigger && !b.box->isTrigger) continue;
        if (boxes[i].Intersects(boxes[j])) out.insert({i, j, registration[i], registration[j]});
      }
    return out;
  };

  std::set<Seen> before;
  int enters = 0, churnSteps = 0;
  for (int step = 0; step < 600; ++step) {
    // Changes between steps, each one noted at once (a volume may leave and return in one go).
    const bool churn = step % 25 == 24;  // a pool's worth at once
    const int changes = churn ? 40 : random.Range(0, 6);
    churnSteps += churn;
    for (int k = 0; k < changes; ++k) {
      Volume& v = volumes[static_cast<size_t>(random.Range(0, static_cast<int>(volumes.size())))];
      switch (churn ? random.Range(0, 2) : random.Range(0, 7)) {
        case 0:
          v.object->SetActive(!v.object->activeSelf());
          break;
        case 1:
          v.object->SetActive(true);
          v.box->SetEnabled(!v.box->enabled());
          break;
        case 2:
          v.box->isTrigger = !v.box->isTrigger;
          break;
        case 3:
          v.object->transform().SetPosition(somewhere());
          break;
        case 4: {  // a part hops to another mover or goes loose
          Volume& part = volumes[firstPart + static_cast<size_t>(random.Range(0, 20))];
          const int to = random.Range(-1, static_cast<int>(movers.size()));
          part.object->transform().SetParent(to < 0 ? nullptr
                                                    : &movers[static_cast<size_t>(to)]->transform());
          break;
        }
        default: {  // a mover turns
          SceneObject& m = *movers[static_cast<size_t>(random.Range(0, static_cast<int>(movers.size())))];
          m.GetComponent<PhysicsBody>()->velocity = {random.Range(-6.0f, 6.0f), 0, random.Range(-6.0f, 6.0f)};
        }
      }
      noteRegistrations();
    }
    size_t stillTouching = 0;
    for (const auto& [i, j, ri, rj] : before)
      stillTouching +=
          inWorld(volumes[i]) && inWorld(volumes[j]) && registration[i] == ri && registration[j] == rj;
    ASSERT_EQ(scene.physics().touchingPairCount(), stillTouching) << "step " << step;

    heard.clear();
    scene.Step(Time::kFixedDeltaTime);
    const std::set<Seen> now = overlapsNow();
    std::vector<std::pair<const Collider*, const Collider*>> expected;
    for (const Seen& s : now)  // ordered by ranks: the order of reports
      if (!before.count(s)) {
        const Collider* a = volumes[std::get<0>(s)].box;
        const Collider* b = volumes[std::get<1>(s)].box;
        expected.push_back({a, b});
        expected.push_back({b, a});
      }
    ASSERT_EQ(heard, expected) << "step " << step;
    ASSERT_EQ(scene.physics().touchingPairCount(), now.size()) << "step " << step;
    enters += static_cast<int>(expected.size() / 2);
    before = now;
  }
  EXPECT_GT(enters, 300) << "the run exercised many starts of overlap";
  EXPECT_GT(churnSteps, 20);
}

}  // namespace
}  // namespace sl
