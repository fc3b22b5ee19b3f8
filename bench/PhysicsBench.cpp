// The physics side of a saturated logic frame: 300 active objects with an Update each, 250 trigger
// volumes of which 30 ride moving bodies, stepped at 60 frames a second. Also counts the heap
// allocations of steady frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"

namespace {

using namespace sl;

// A pack of 36 blocks that advances down the track and starts over, like the game's packs.
struct PackMover : Component {
  void Update() override {
    Vec3 p = transform().position();
    p.z -= 3 * time().deltaTime();
    if (p.z < -10) p.z += 60;
    transform().SetPosition(p);
  }
};

// A block's per-frame work: a little arithmetic on its own fields; it counts the bullets it meets.
struct Block : Component {
  float life = 5;
  int hits = 0;
  void Update() override { life = life > 0 ? life : 5; }
  void OnTriggerEnter(Collider&) override { ++hits; }
};

// A bullet flies down the track and goes back to the muzzle through the pool (off, then on).
struct Bullet : Component {
  float muzzleX = 0;
  void FixedUpdate() override {
    if (transform().position().z < 50) return;
    gameObject().SetActive(false);
    transform().SetPosition({muzzleX, 0, 0});
    gameObject().SetActive(true);
  }
  void Update() override {}
};

struct Idle : Component {
  float t = 0;
  void Update() override { t += time().deltaTime(); }
};

struct FieldScene {
  Scene scene;
  std::vector<Block*> blocks;

  explicit FieldScene(bool withFlame) {
    scene.BeginLoad();
    // 6 packs x 36 blocks = 216 static volumes (no body: they move with their pack's transform).
    for (int p = 0; p < 6; ++p) {
      SceneObject& pack = scene.CreateObject("pack");
      pack.transform().SetPosition({0, 0, 10.0f * static_cast<float>(p)});
      pack.AddComponent<PackMover>();
      for (int i = 0; i < 36; ++i) {
        SceneObject& b = scene.CreateObject("block", &pack);
        b.SetTag("block");
        b.transform().SetLocalPosition(
            {static_cast<float>(i % 6) * 2 - 5, 0, static_cast<float>(i / 6) * 1.5f});
        b.AddComponent<BoxTrigger>().size = {1.8f, 1, 1.2f};
        blocks.push_back(&b.AddComponent<Block>());
      }
    }
    // 30 moving volumes: the tank, a power-up and 28 bullets spread over the lanes and the track.
    auto mover = [&](const char* name, Vec3 at, Vec3 velocity) -> SceneObject& {
      SceneObject& o = scene.CreateObject(name);
      o.transform().SetPosition(at);
      o.AddComponent<PhysicsBody>().velocity = velocity;
      o.AddComponent<BoxTrigger>().size = {0.4f, 0.4f, 0.8f};
      return o;
    };
    mover("tank", {1, 0, -8}, {}).GetComponent<PhysicsBody>()->isKinematic = true;
    mover("powerup", {3, 0, 40}, {0, 0, -23}).AddComponent<Idle>();
    for (int i = 0; i < 28; ++i) {
      float x = static_cast<float>(i % 6) * 2 - 5;
      SceneObject& b = mover("bullet", {x, 0, static_cast<float>(i) * 1.8f}, {0, 0, 19});
      b.SetTag("bullet");
      b.AddComponent<Bullet>().muzzleX = x;
    }
    // 4 more static volumes: vulnerability zone, finish flag and two walls.
    for (int i = 0; i < 4; ++i) scene.CreateObject("static").AddComponent<BoxTrigger>().size = {12, 1, 0.5f};
    // Fill up to 300 objects with an Update each (216 blocks + 6 packs + 29 movers with one so far).
    for (int i = 0; i < 300 - 216 - 6 - 29; ++i) scene.CreateObject("prop").AddComponent<Idle>();
    if (withFlame) {
      SceneObject& flame = scene.CreateObject("flame");
      flame.transform().SetPosition({1, 0, -7});
      auto& fx = flame.AddComponent<ParticleEffect>();
      fx.collision = true;
      fx.collisionTag = "block";
      fx.emissionRate = 120;
      fx.coneAngle = 10;
      fx.shapeRadius = 0.2f;
      fx.startSpeed = {14, 18};
      fx.startLifetime = {0.8f, 1.0f};
      fx.startSize = {0.3f, 0.6f};
    }
    scene.EndLoad();
    // Warm-up: every list reaches its working size (bullets cycle the track in under 3 s).
    for (int i = 0; i < 600; ++i) scene.Step(1 / 60.0f);
  }
};

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(sl::AllocationCount() - before),
                                                          benchmark::Counter::kAvgIterations);
}

void BM_PhysicsFrame(benchmark::State& state) {
  FieldScene field(state.range(0) != 0);
  const uint64_t before = sl::AllocationCount();
  for (auto _ : state) field.scene.Step(1 / 60.0f);
  ReportAllocations(state, before);
  state.counters["volumes"] = static_cast<double>(field.scene.physics().colliders().size());
  state.SetLabel(state.range(0) ? "ns per frame, with flame particles" : "ns per frame");
}
BENCHMARK(BM_PhysicsFrame)->Arg(0)->Arg(1)->MinTime(0.3);

// The physics share alone: one fixed step (bodies, 250 world boxes, pair tests, enters).
void BM_FixedStep(benchmark::State& state) {
  FieldScene field(false);
  Physics& physics = field.scene.physics();
  const uint64_t before = sl::AllocationCount();
  for (auto _ : state) physics.FixedStep(0.02f);
  ReportAllocations(state, before);
  state.SetLabel("ns per fixed step");
}
BENCHMARK(BM_FixedStep)->MinTime(0.3);

// A homing bullet's target search over the whole field.
void BM_OverlapSphere(benchmark::State& state) {
  FieldScene field(false);
  std::vector<Collider*> out;
  out.reserve(256);
  for (auto _ : state) {
    field.scene.physics().OverlapSphere({1, 0, 0}, 100, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("ns per query");
}
BENCHMARK(BM_OverlapSphere)->MinTime(0.3);

}  // namespace
