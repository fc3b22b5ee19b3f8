#pragma once
// The tank, on the scene object tagged "Player". Declared here with the members the game core
// touches; steering, rolling, firing, hits and death are built by the tank's own issue, which
// completes the operations below.
#include "engine/scene/Component.h"

namespace sl {

class SceneObject;
struct PlayerSaveData;

class PlayerMovement : public Component {
 public:
  bool died = false;
  bool revived = false;
  bool vulnerable = true;
  bool isTripleBullet = false;
  bool isFollow = false;
  bool shield = false;
  float shieldValue = 0;
  /// Factor on the 30-second shield recovery (1 without the cure-shield skill).
  float shieldRecoverReductionPercent = 0;
  /// The level-up label, shown for 2 seconds at each level gained (editor).
  SceneObject* levelUpText = nullptr;
  /// The invincibility blink is running.
  bool flicking = false;

  /// Sets the play values from the profile. Not yet built: the tank's issue derives them here.
  void InitPlayerStats(const PlayerSaveData& data);
  /// Brings the tank back to its start lane. Not yet built: the tank's issue moves it here.
  void ResetPosition();
  /// Returns every bullet in flight to the pool. Not yet built: the weapon's issue does it here.
  void ResetBullets();
  /// Starts the invincibility blink. Not yet built: the hits issue starts the routine here.
  void InvencibleFrames();
};

}  // namespace sl
