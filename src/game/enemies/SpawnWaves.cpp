/*
 * Runs one spawning routine for as long as the component is enabled and the game state is INGAME.
 * Each step picks endless or stage play afresh, refreshes the base click, and then takes a pack
 * from the pool, sets it up and schedules its return. In stage play the finish flag can take the
 * place of one pack. Disabling stops the routine before clearing the field, so no new pack can
 * follow the clearing.
 */
#include "game/enemies/SpawnWaves.h"

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/core/GameManager.h"
#include "game/endless/EndlessRun.h"
#include "game/enemies/PackObject.h"
#include "game/enemies/PoolingManager.h"
#include "game/stages/StageObject.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StagesData.h"

namespace sl {

void SpawnWaves::CheckWiring(WiringProblems& problems) const {
  problems.Require(packPrefab, "packPrefab");
  problems.Require(flagPrefab, "flagPrefab");
}

void SpawnWaves::OnEnable() { routine_ = StartRoutine(SpawnRoutine()); }

void SpawnWaves::OnDisable() {
  StopRoutine(routine_);
  routine_ = {};
  ClearPacksOnField();
  // Lowered so that the next run can place its own flag.
  finishFlag = false;
}

Routine SpawnWaves::SpawnRoutine() {
  for (;;) {
    GameManager* gm = GameManager::instance;
    // Leaving INGAME ends the routine for good at its next step; only another OnEnable starts a
    // new one.
    if (!gm || gm->currentState != GameState::INGAME) co_return;
    if (EndlessRun* run = EndlessRun::instance; run && run->active) {
      // Endless: no stage clock and no flag; the curve sets the pack and the pace.
      if (StagesData* catalogue = StagesData::instance) catalogue->CalculateBaseClick(gm->playerData);
      CreateEndlessPack(*run);
      co_await Seconds(run->PackInterval());
      continue;
    }
    StagesData* catalogue = StagesData::instance;
    // A selected stage past the catalogue (a short catalogue, a crafted profile) plays no stage:
    // the clock and the flag wait for one, and no pack is sent.
    currentStage = catalogue ? catalogue->StageAt(gm->selectedStageID) : nullptr;
    if (!currentStage)
      Log::Error("SpawnWaves: no stage " + std::to_string(gm->selectedStageID) + " in the catalogue");
    if (StageProgressManager* run =
            Need(StageProgressManager::instance, "SpawnWaves", "a StageProgressManager");
        run && currentStage)
      run->StartToCount(currentStage);
    // This has to come before CreatePack, because the pack's set-up reads baseClick when it works
    // out block life.
    if (catalogue) catalogue->CalculateBaseClick(gm->playerData);
    if (finishFlag) co_await NextFrame();
    // The request is used up when the flag is placed, and the flag takes this step's turn. With
    // finishFlag set, later steps of the run go to the other branch and keep sending packs.
    if (gm->playerCanFinishTheStage && !finishFlag) {
      gm->playerCanFinishTheStage = false;
      if (flagPrefab) scene().Instantiate(*flagPrefab, transform().position(), Quat::Identity());
      finishFlag = true;
    } else {
      CreatePack();
    }
    // The default spawnSpeed of 5 gives 17.5 s, longer than the 15 s a pack stays out, so a pack
    // is normally back before the next step. A spawnSpeed below about 4.3 lets packs overlap and
    // needs more copies in the pool.
    co_await Seconds(spawnSpeed * 3.5f);
  }
}

void SpawnWaves::CreatePack() {
  PoolingManager* pool = PoolingManager::instance;
  if (!pool || !packPrefab || !currentStage || currentStage->layouts.empty()) return;
  SceneObject* pack = pool->UseObject(packPrefab, transform().position(), Quat::Identity());
  // The pool refused or has no such template; this step sends nothing and the next one tries
  // again.
  if (!pack) return;
  auto& layouts = currentStage->layouts;
  const int pick = scene().random().Range(0, static_cast<int>(layouts.size()));
  if (PackObject* p = pack->GetComponent<PackObject>(); p && layouts[static_cast<size_t>(pick)])
    p->SetupLayout(*layouts[static_cast<size_t>(pick)]);
  ++packsSent_;
  pool->ReturnObject(pack, kPackSeconds);
}

void SpawnWaves::CreateEndlessPack(EndlessRun& run) {
  PoolingManager* pool = PoolingManager::instance;
  if (!pool || !packPrefab) return;
  PackLayout* layout = run.PickLayout(scene().random());
  // The layout is chosen before a pack is taken, so a failed pick leaves the pool's ring
  // untouched.
  if (!layout) return;
  SceneObject* pack = pool->UseObject(packPrefab, transform().position(), Quat::Identity());
  if (!pack) return;
  // Read once, so that all four curves are sampled at the same difficulty.
  const float d = run.difficulty();
  const EndlessCurve& c = run.curve;
  if (PackObject* p = pack->GetComponent<PackObject>())
    p->SetupEndless(*layout, c.lifeBonus.At(d), c.packSpeed.At(d), c.moveChance.At(d), c.shootChance.At(d),
                    scene().random());
  ++packsSent_;
  pool->ReturnObject(pack, kPackSeconds);
}

void SpawnWaves::ClearPacksOnField() {
  PoolingManager* pool = PoolingManager::instance;
  for (SceneObject* pack : scene().FindObjectsWithTag("pack")) {
    if (!pack->activeInHierarchy()) continue;
    // A delay of 0 also advances the pack's use count, which cancels the 15 s return still
    // pending; otherwise that return could hide the pack during its next trip.
    if (pool)
      pool->ReturnObject(pack, 0);
    else
      pack->SetActive(false);
  }
}

}  // namespace sl
