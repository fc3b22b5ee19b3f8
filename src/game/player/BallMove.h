#pragma once
// player/BallMove.h: a bullet of the tank or of an enemy block; pooled, tagged "bullet", built as
// templates by scene/PlayerBuilder.cpp. Each physics step sets its velocity (down the track for
// the player, back up it for enemies) and gives it back to the pool past the track's ends; a
// homing bullet steers its body towards an active block ahead of it. A copy is reset every time
// the pool hands it out, so nothing of its last flight (target, pierce speed, homing tweens) stays.
#include <vector>

#include "engine/scene/Component.h"
#include "game/player/BulletOwner.h"

namespace sl {

class Collider;
class PhysicsBody;
class Transform;

class BallMove : public Component {
 public:
  static constexpr float kEnemySpeed = 40;
  static constexpr float kFarEnd = 50;    // player bullets go back here
  static constexpr float kNearEnd = -50;  // enemy shots go back here
  static constexpr float kSeekRadius = 100;

  BulletOwner bulletOwner = BulletOwner::PLAYER;  // editor
  PhysicsBody* rb = nullptr;
  bool tripleShot = false;  // editor: one of the three children of a triple shot
  bool follow = false;      // editor: homes on a block
  Transform* target = nullptr;
  float speed = 950;
  /// Set to 2 by a block that the bullet pierces; back to 1 at the far end and on reuse.
  float speedBonus = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Gives this bullet (or its whole triple shot) back to the pool at once.
  void ResetBulletToPool();
  void ClearTarget() { target = nullptr; }

 private:
  void FindTarget();
  bool TargetUsable() const;
  void KillHoming();

  std::vector<Collider*> nearby_;  // reused by the seek query
};

}  // namespace sl
