#pragma once
// endless/EndlessRun.h: the endless mode. A run plays the stage loop's tank, weapon, blocks, packs
// and power-ups with packs that never end and no flag; the difficulty curve (content/endless.json)
// follows the seconds survived. The score counts the damage every hit takes off a block. A run
// ends at death, after at most one continue; the end screen (scene/screens/EndlessScreen.cpp)
// shows the run, and the score and the best are saved at once. One per game (keeps the first
// instance); built by scene/InterfaceBuilder.cpp. Hooks: Awake, Update, OnDestroy. Report:
// endless/EndlessReport.cpp ("endless").
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/endless/EndlessCurve.h"

namespace sl {

class PackLayout;
class Random;
class SceneObject;
class TextLabel;

class EndlessRun : public Component {
 public:
  static EndlessRun* instance;
  /// Score points for one point of damage taken off a block (rounded to the nearest point).
  static constexpr double kPointsPerDamage = 10;

  EndlessCurve curve;
  /// A run is on (from its start to its end screen's buttons).
  bool active = false;
  /// The run is over: the end screen is shown.
  bool finished = false;
  int64_t score = 0;
  /// Seconds survived, counted in play only.
  double seconds = 0;
  int32_t blocksDestroyed = 0;
  /// The run's one continue has been spent.
  bool continued = false;
  /// The run ended above the best it started with.
  bool newBest = false;

  // The interface (scene/screens/).
  SceneObject* hudScoreArea = nullptr;
  TextLabel* hudScore = nullptr;
  TextLabel* hudTime = nullptr;
  /// The stage's progress bar, hidden while a run is on.
  SceneObject* hudProgress = nullptr;
  SceneObject* endPanel = nullptr;
  TextLabel* endScore = nullptr;
  TextLabel* endBest = nullptr;
  TextLabel* endTime = nullptr;
  TextLabel* endBlocks = nullptr;
  SceneObject* endNewBest = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Difficulty now: from the curve and the seconds survived.
  float difficulty() const { return curve.DifficultyAt(static_cast<float>(seconds)); }
  /// The best score the profile holds.
  int64_t best() const;

  /// The main menu's Endless button: a fresh run through the get-ready screen.
  void StartEndless();
  /// Score for damage taken off a block.
  void AddDamage(float damage);
  void OnBlockDestroyed() { ++blocksDestroyed; }
  /// The tank was destroyed: true when the run ends here (its continue was spent), the end shown.
  bool OnDeath();
  /// A continue was granted.
  void OnContinue() { continued = true; }
  /// Ends the run: the score and the best set and saved, the end screen shown. Once per run.
  void Finish();
  /// The end screen's buttons.
  void Restart();
  void Menu();

  /// A layout for the next pack, weighted by tier at the current difficulty; null when none.
  PackLayout* PickLayout(Random& random);
  /// Seconds to the next pack.
  float PackInterval() const { return curve.packInterval.At(difficulty()); }

 private:
  void ResetRun();
  void RefreshHud();
  void HideEndPanel();

  // What the HUD shows, so its texts are rebuilt only when they change.
  int64_t shownScore_ = -1;
  int64_t shownSeconds_ = -1;
};

/// Whether an endless run is on.
bool EndlessActive();

}  // namespace sl
