#pragma once
// progression/PowerUpController.h: the power-up drops and the power in force. One per scene, found
// by type; built by scene/PowerUpBuilder.cpp with the pickup templates, the six spawn points at
// the far end of the lanes, the HUD's power bar with its icon, and the jump control.
//
// In play a pickup drops every `spawnInterval` seconds of game time (twice as fast while the
// drop-up boost runs). A grant sets one of the tank's eight power flags and clears the others,
// and runs for 10 s of game time while the bar empties; a new grant restarts the 10 s, except
// while triple or homing shot runs, when a pickup is used up without effect. Outside play (but
// not in a pause) the flags are cleared every frame; the bar's clock is kept for a continue.
//
// Hooks: Start (finds the tank, hides the bar, its icon and the jump control), Update (drops,
// the bar, the jump control). Report: progression/PowerUpReport.cpp.
#include <vector>

#include "engine/scene/Component.h"

namespace sl {

class Image;
class PlayerMovement;
class PowerUp;
class SceneObject;
struct Prefab;

class PowerUpController : public Component {
 public:
  /// Game seconds a granted power lasts, whatever its kind.
  static constexpr float kPowerSeconds = 10;

  /// The tank: the component of the object tagged "Player", found before the first frame.
  PlayerMovement* player = nullptr;
  /// The pickup templates, one per kind offered (editor); each has a pool.
  std::vector<const Prefab*> powerUpPrefabs;
  /// Where pickups appear (editor).
  std::vector<SceneObject*> spawnPoints;
  /// Drop timer, game seconds.
  float timer = 0;
  /// Drop interval, game seconds.
  float spawnInterval = 20;
  /// The use-time bar (editor).
  SceneObject* powerUPbar = nullptr;
  /// The bar's fill (editor).
  Image* fillBar = nullptr;
  /// Holder of the icon of the power in force (editor).
  SceneObject* powerUpIconHolder = nullptr;
  /// Shows the icon of the power in force (editor).
  Image* powerUpIcon = nullptr;
  /// Shown while the jump power is in force (editor).
  SceneObject* jumpButton = nullptr;
  /// The pickups now on the track, in the order they dropped.
  std::vector<SceneObject*> pwrUpsList;
  /// A power's 10 seconds run.
  bool startUse = false;
  /// Game seconds since the power in force was granted.
  float timerUse = 0;

  void Start() override;
  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Drops one pickup now at a random spawn point. With no template or no spawn point, nothing
  /// drops (one error says what is missing).
  void DropPowerUp();
  /// Grants the pickup's power; skipped without a tank or for a pickup without an icon.
  void AddPowerUpToPlayer(PowerUp& pwrUp);
  /// Clears the tank's eight power flags; the bar, its icon and the use timer stay as they are.
  void CancelAll();
  /// CancelAll, then takes every pickup off the track, the last dropped first.
  void RemoveAll();

 private:
  void ShowBar(bool shown);
};

}  // namespace sl
