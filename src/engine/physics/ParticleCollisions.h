#pragma once
// Advances the particle effects in play and reports which objects their particles touch (see
// ParticleEffect.h for the rules). Owned by the physics world; reports are gathered for all effects
// first and delivered afterwards, so handlers may hide effects or objects safely.
#include <vector>

#include "engine/physics/Bounds.h"

namespace sl {

class Scene;
class SceneObject;
class Collider;
class ParticleEffect;

class ParticleCollisions {
 public:
  explicit ParticleCollisions(Scene& scene) : scene_(scene) {}

  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);
  /// Simulates every effect by `dt`, then delivers OnParticleCollision for this frame (none when `dt`
  /// is 0: a frame without game time tests no contact).
  void Tick(float dt, const std::vector<Collider*>& colliders);

  const std::vector<ParticleEffect*>& effects() const { return effects_; }

 private:
  struct Hit {
    ParticleEffect* effect;
    SceneObject* touched;
  };

  void Collect(ParticleEffect& effect, const std::vector<Collider*>& colliders);
  void Deliver();

  Scene& scene_;
  std::vector<ParticleEffect*> effects_;
  std::vector<Hit> hits_;
  std::vector<const SceneObject*> carriers_;  // scratch: the effect's object and its ancestors
  // Nothing moves while the effects are tested: each collider's box is read once for all of them.
  std::vector<Bounds> boxes_;
  std::vector<unsigned char> boxRead_;
};

}  // namespace sl
