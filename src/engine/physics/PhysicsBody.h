#pragma once
// A body that the physics step moves by its velocity. Its pose is its object's transform; tweens and
// game code move it through MovePosition/MoveRotation.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class PhysicsBody : public Component {
 public:
  Vec3 velocity;
  /// Kinematic bodies are moved only by code, never by their velocity.
  bool isKinematic = false;

  Vec3 position() const;
  Quat rotation() const;
  void MovePosition(Vec3 world);
  void MoveRotation(Quat world);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sl
