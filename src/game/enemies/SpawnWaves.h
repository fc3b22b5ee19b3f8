#pragma once
// enemies/SpawnWaves.h: the wave spawner at the far end of the track. Activating its object starts
// a run: a step at once and then every spawnSpeed x 3.5 s of game time, each refreshing the stage
// clock and the damage per hit and sending a pack, or, at the first step after the stage's time is
// up, the finish flag. Deactivating ends the run and clears the field. Built by
// scene/GameScene.cpp, its templates filled by scene/EnemiesBuilder.cpp. Hooks: OnEnable, OnDisable.
#include "engine/scene/Component.h"

namespace sl {

class EndlessRun;
struct Prefab;
struct StageObject;

class SpawnWaves : public Component {
 public:
  /// The finish flag has been placed in this run.
  bool finishFlag = false;
  /// The pack template, registered in the pool (editor).
  const Prefab* packPrefab = nullptr;
  /// The finish flag template, not pooled (editor).
  const Prefab* flagPrefab = nullptr;
  /// The stage being played; null when the selected stage is outside the catalogue.
  StageObject* currentStage = nullptr;
  /// Pace setting: the spawner waits spawnSpeed x 3.5 seconds between steps.
  float spawnSpeed = 5;

  /// Seconds after set-up that a pack is hidden wherever it is.
  static constexpr float kPackSeconds = 15;

  void OnEnable() override;
  void OnDisable() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Gives every pack on the field back to the pool at once.
  void ClearPacksOnField();
  /// Takes a pack from the pool, sets it up from a random layout of the stage, returns it in 15 s.
  /// No pack without a stage or with an empty layout list.
  void CreatePack();
  /// The endless mode's pack: a layout and its settings from the run's difficulty curve.
  void CreateEndlessPack(EndlessRun& run);

  /// Packs sent and flags placed since the scene started (for reports and tests).
  int packsSent() const { return packsSent_; }

 private:
  Routine SpawnRoutine();
  RoutineHandle routine_;
  int packsSent_ = 0;
};

}  // namespace sl
