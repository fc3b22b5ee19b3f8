/*
 * Checks that stepping a busy scene performs no allocation once its lists have grown to working
 * size. Bullets shuttle through a grid of trigger boxes while a flame emits colliding particles,
 * and a sphere query runs after each frame. The test first proves that the counter reacts, then
 * warms up, then compares the count before and after 300 further frames. It also demands new
 * enters and particle hits in those frames, since an idle scene would pass trivially.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"

namespace sl {
namespace {

// Sweeps its body back and forth across a row of blocks, so overlaps begin and end all the time.
struct Shuttle : Component {
  int steps = 0;
  int enters = 0;
  void FixedUpdate() override {
    // At 0.02 s a step, 40 steps at speed 15 cover 12 units, so a bullet crosses several rows
    // before it turns.
    if (++steps % 40 == 0) GetComponent<PhysicsBody>()->velocity *= -1;
  }
  void OnTriggerEnter(Collider&) override { ++enters; }
};

struct Burner : Component {
  int hits = 0;
  void OnParticleCollision(SceneObject&) override { ++hits; }
};

TEST(PhysicsSteadyState, SteppingDoesNotAllocate) {
  Scene scene;
  scene.BeginLoad();
  for (int i = 0; i < 60; ++i) {
    SceneObject& block = scene.CreateObject("block");
    // Six columns at x = -5 to 5 and ten rows at z = 0 to 18; i / 6 is an integer division that
    // picks the row.
    block.transform().SetPosition({static_cast<float>(i % 6) * 2 - 5, 0, static_cast<float>(i / 6) * 2});
    block.AddComponent<BoxTrigger>();
  }
  std::vector<Shuttle*> shuttles;
  for (int i = 0; i < 6; ++i) {
    SceneObject& s = scene.CreateObject("bullet");
    s.transform().SetPosition({static_cast<float>(i) * 2 - 5, 0, 0});
    s.AddComponent<PhysicsBody>().velocity = {0, 0, 15};
    s.AddComponent<BoxTrigger>().size = {0.3f, 0.3f, 0.3f};
    shuttles.push_back(&s.AddComponent<Shuttle>());
  }
  SceneObject& flame = scene.CreateObject("flame");
  flame.transform().SetPosition({-1, 0, 0});
  auto& fx = flame.AddComponent<ParticleEffect>();
  fx.collision = true;
  fx.emissionRate = 120;
  fx.startSpeed = {8, 12};
  fx.startLifetime = {0.5f, 0.8f};
  fx.startSize = {0.3f, 0.6f};
  auto& burner = flame.AddComponent<Burner>();
  scene.EndLoad();

  std::vector<Collider*> found;
  // Reserved up front so that growth of the result list is not charged to the measured frames.
  found.reserve(64);
  auto frame = [&] {
    scene.Step(1 / 60.0f);
    scene.physics().OverlapSphere({0, 0, 5}, 4, found);
  };
  const uint64_t probeBefore = AllocationCount();
  std::vector<int> probe(100, 1);
  EXPECT_GT(AllocationCount(), probeBefore) << "the counter sees allocations";
  EXPECT_EQ(probe[99], 1);

  for (int i = 0; i < 300; ++i) frame();  // warm-up: several full sweeps fill every list
  const int entersBefore = shuttles[0]->enters;
  const int hitsBefore = burner.hits;
  const uint64_t before = AllocationCount();
  for (int i = 0; i < 300; ++i) frame();
  // Read before the checks below, so whatever they allocate stays out of the difference.
  const uint64_t allocations = AllocationCount() - before;
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(shuttles[0]->enters, entersBefore) << "the measured frames did report enters";
  EXPECT_GT(burner.hits, hitsBefore) << "and particle hits";
  EXPECT_FALSE(found.empty());
}

}  // namespace
}  // namespace sl
