// The logic frame of a saturated field in the real game scene: six packs of 36 blocks, 40 of the
// tank's bullets in flight (10 of them homing), 20 enemy shots, with and without the flame (argument
// 1). Blocks have a huge life so the field stays full while every hit runs its whole sequence: combo,
// label text, bar, white flash, knockback, hit effect and sound. Reports the heap allocations of
// steady frames, as the other frame benchmarks do.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/PackLayout.h"
#include "game/enemies/PackObject.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/ComboHandler.h"
#include "game/progression/PowerUpController.h"
#include "game/scene/EnemiesBuilder.h"
#include "game/scene/GameScene.h"
#include "game/scene/PlayerBuilder.h"
#include "game/scene/SceneParts.h"

namespace {

using namespace sl;

constexpr float kFrame = 1 / 60.0f;

struct FieldFrame {
  Scene scene;
  SceneParts parts;
  PackLayout layout;
  std::vector<SceneObject*> bullets, homing, shots;
  uint32_t next = 0;

  explicit FieldFrame(bool flame) : scene(SceneOptions{}), parts(BuildScene(scene, GameSceneBuilders())) {
    // Mostly plain blocks, a moving one per row: no shooting blocks, so the shot count stays the bench's.
    layout = ParsePackLayouts(R"({"layouts": [{"name": "full", "rows": ["BBMBBB", "BBBBMB", "MBBBBB",
        "BBBMBB", "BBBBBM", "BMBBBB"], "life": {"B": 0, "M": 0}}]})")
                 .at(0);
    scene.prefs().SetInt(ComboHandler::kComboPref, 1 << 30);  // no best to store on every hit
    GameManager::instance->currentState = GameState::INGAME;
    PlayerMovement& tank = *parts.tank;
    tank.isFlamethrower = flame;
    // No pickups: a grant would swap the tank's weapon (and its end clears the flame), so the field
    // would drift from the one this measures.
    if (auto* powerUps = scene.FindObjectOfType<PowerUpController>()) powerUps->spawnInterval = 1e9f;
    scene.Step(kFrame);

    for (int i = 0; i < 6; ++i) {
      SceneObject* o =
          PoolingManager::instance->UseObject(GetEnemyTemplates().pack, {0, 0, -8.0f + 15 * i}, {});
      auto& pack = *o->GetComponent<PackObject>();
      pack.SetupLayout(layout);
      pack.stop = true;
      for (Row& r : pack.row)
        for (Columns& c : r.column) {
          c.block->Init(1e6f, c.block->move, false, 0);
          c.block->vulnerable = true;
        }
    }
    const PlayerTemplates& t = GetPlayerTemplates();
    // Every pooled copy sizes its lists the first time it is shown; a long game has shown them all.
    for (const Prefab* p :
         {&t.standardBullet, &t.followBullet, &t.enemyShot, &t.hitEffect, &t.explosionEffect})
      for (size_t i = 0; i < PoolingManager::instance->CopyCount(p); ++i)
        if (SceneObject* o = PoolingManager::instance->UseObject(p, {0, -50, 200}, {})) o->SetActive(false);
    bullets.assign(30, nullptr);
    homing.assign(10, nullptr);
    shots.assign(20, nullptr);
    for (int i = 0; i < 900; ++i) Frame();
  }

  float Lane(int avoid) {
    // The tank sits on x = 1: enemy shots keep to the other lanes so the tank is never hit.
    int lane = static_cast<int>((next++ * 2654435761u) >> 29) % 6;
    if (lane == avoid) lane = (lane + 1) % 6;
    return -5.0f + 2.0f * lane;
  }

  /// Keeps the bullets and shots in flight at their counts, then runs one frame.
  void Frame() {
    const PlayerTemplates& t = GetPlayerTemplates();
    PoolingManager& pool = *PoolingManager::instance;
    for (SceneObject*& b : bullets)
      if (!b || !b->activeSelf()) b = pool.UseObject(&t.standardBullet, {Lane(-1), 0.5f, -27}, {});
    for (SceneObject*& b : homing)
      if (!b || !b->activeSelf()) b = pool.UseObject(&t.followBullet, {Lane(-1), 0.5f, -27}, {});
    for (SceneObject*& s : shots)
      if (!s || !s->activeSelf()) s = pool.UseObject(&t.enemyShot, {Lane(3), 0.5f, 45}, {});
    scene.Step(kFrame);
  }
};

void BM_FieldFrame(benchmark::State& state) {
  Log::SetSink({});
  FieldFrame field(state.range(0) != 0);
  field.scene.prefs().Flush();
  const uint64_t before = AllocationCount();
  for (auto _ : state) field.Frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) ? "per frame, flame on" : "per frame");
}
BENCHMARK(BM_FieldFrame)->Arg(0)->Arg(1)->MinTime(0.5)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
