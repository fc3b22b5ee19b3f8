#pragma once
// stages/StageProgressManager.h: the run of one stage: its whole-second clock, which fills the
// progress bar and, when the stage's duration is over, lets the spawner place the finish flag; the
// counts of hits taken and blocks destroyed; and the get-ready set-up of each attempt. One per game
// (keeps the first instance); built by scene/InterfaceBuilder.cpp with its bar and title.
// Hooks: Awake, Update, OnDestroy. Report: stages/StageRunReport.cpp.
#include <cstdint>

#include "engine/scene/Component.h"

namespace sl {

class Image;
class SceneObject;
class StageSelectManager;
class TextLabel;
struct StageObject;

class StageProgressManager : public Component {
 public:
  /// The one stage run; a later copy destroys its own scene object at creation.
  static StageProgressManager* instance;

  /// Seconds since the last whole-second tick.
  float timer = 0;
  /// Whole seconds of the stage elapsed.
  int32_t currentTimeProgress = 0;
  /// HUD bar: elapsed seconds / duration.
  Image* progressBar = nullptr;
  /// The stage being played.
  StageObject* currentStage = nullptr;
  /// The clock is running.
  bool beginToCount = false;
  /// Owner of the stage records (found before the first frame).
  StageSelectManager* stageManager = nullptr;
  /// The get-ready screen's title.
  TextLabel* titleTextEnterStage = nullptr;
  /// Hits taken by the tank in the run.
  int32_t myDamage = 0;
  /// Enemy blocks destroyed in the run.
  int32_t myDestruction = 0;
  /// The background whose material takes the stage colours (editor).
  SceneObject* bg = nullptr;
  /// The rain effect (editor).
  SceneObject* rain = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Keeps the clock running for `stage` and refreshes the bar. Called by the spawner at every step.
  void StartToCount(StageObject* stage);
  /// Prepares an attempt when the get-ready screen is shown: power-ups and bullets cleared, the
  /// tank shown alive at its start, and, unless it is a continue, the clock and the stage's
  /// experience tally from 0.
  void SetGetReady();

  /// Elapsed seconds / duration; 0 without a stage.
  float Progress() const;

 private:
  void RefreshBar();
};

}  // namespace sl
