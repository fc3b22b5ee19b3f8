#pragma once
// progression/PowerUp.h: one pickup on the track. Pooled; its eight templates (one per kind, each
// with its icon as a world sprite and a trigger volume) are made by scene/PowerUpBuilder.cpp and
// handed out by the PowerUpController's drops. It rides towards the tank at 23 units a second of
// game time; driving into it in play grants its power and gives it back to the pool.
//
// Hooks: Update (the ride), OnTriggerEnter (the tank). A pickup the tank misses rides on until
// the controller's RemoveAll clears the track.
#include "engine/scene/Component.h"
#include "game/progression/PowerUpType.h"

namespace sl {

class PowerUpController;
class WorldSprite;

class PowerUp : public Component {
 public:
  /// Units per second of game time, along the pickup's own backward axis.
  static constexpr float kSpeed = 23;

  /// The power this pickup gives (set per template).
  PowerUpType type = PowerUpType::TRIPLE;
  /// The first world sprite on the pickup or below it; found by Init.
  WorldSprite* icon = nullptr;
  /// The controller that dropped it; set by Init.
  PowerUpController* pwrController = nullptr;

  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  /// Remembers the controller and finds the icon.
  void Init(PowerUpController* controller);
  /// Takes the pickup out of the controller's list and gives it back to the pool (or destroys it,
  /// when it did not come from one).
  void RemoveHimself();
};

}  // namespace sl
