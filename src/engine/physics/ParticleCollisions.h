#pragma once
// Advances the particle effects in play and reports which objects their particles touch (see
// ParticleEffect.h for the rules). Owned by the physics world; reports are gathered for all effects
// first and delivered afterwards, so handlers may hide effects or objects safely.
#include <cstdint>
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
  /// Lists an effect in play among those with work to do (emitting or with live particles).
  void Wake(ParticleEffect& effect);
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
  // The effects of effects_ that emit or have particles, in the same order (the draws from the
  // scene's random generator follow it). Most effects in play sit idle between bursts; leaving them
  // out spares a visit to each one every frame.
  std::vector<ParticleEffect*> awake_;
  uint64_t nextOrder_ = 0;
  std::vector<Hit> hits_;
  std::vector<const SceneObject*> carriers_;  // scratch: the effect's object and its ancestors
  // Nothing moves while the effects are tested: each collider's box is read once for all of them.
  std::vector<Bounds> boxes_;
  std::vector<unsigned char> boxRead_;
};

}  // namespace sl
