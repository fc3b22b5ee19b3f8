#pragma once
// A body that the physics step moves by its velocity. Its pose is its object's transform; tweens and
// game code move it through MovePosition/MoveRotation. Colliders on its object and below it belong
// to it (see Collider.h): those are the volumes that the trigger test treats as moving.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class PhysicsBody : public Component {
 public:
  /// World units per second, applied at every fixed step.
  Vec3 velocity;
  /// Kinematic bodies are moved only by code, never by their velocity.
  bool isKinematic = false;

  /// The object's world pose.
  Vec3 position() const;
  Quat rotation() const;
  /// Places the object at a world pose at once; the next fixed step tests its volumes there.
  void MovePosition(Vec3 world);
  void MoveRotation(Quat world);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sl
