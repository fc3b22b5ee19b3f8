#include "engine/physics/ParticleCollisions.h"

#include <algorithm>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"

namespace sl {

void ParticleCollisions::Add(ParticleEffect& effect) {
  if (effect.inPlay_) return;
  effect.inPlay_ = true;
  effect.playOrder_ = nextOrder_++;
  effects_.push_back(&effect);
  if (effect.emitting_ || !effect.particles_.empty()) Wake(effect);
}

void ParticleCollisions::Remove(ParticleEffect& effect) {
  if (!effect.inPlay_) return;
  effect.inPlay_ = false;
  std::erase(effects_, &effect);
  if (effect.awake_) std::erase(awake_, &effect);
  effect.awake_ = false;
}

void ParticleCollisions::Wake(ParticleEffect& effect) {
  if (!effect.inPlay_ || effect.awake_) return;
  effect.awake_ = true;
  auto later =
      std::upper_bound(awake_.begin(), awake_.end(), effect.playOrder_,
                       [](uint64_t order, const ParticleEffect* e) { return order < e->playOrder_; });
  awake_.insert(later, &effect);
}

void ParticleCollisions::Tick(float dt, const std::vector<Collider*>& colliders) {
  // Simulation calls no game code, so the list cannot change under this loop.
  // Also at 0: carried particles follow the emitter. Effects left with nothing to do go to sleep.
  size_t kept = 0;
  for (ParticleEffect* e : awake_) {
    e->Simulate(dt);
    if (e->emitting_ || !e->particles_.empty())
      awake_[kept++] = e;
    else
      e->awake_ = false;
  }
  awake_.resize(kept);
  hits_.clear();
  // No game time, no contact: a paused cloud resting on a block reports nothing.
  if (dt <= 0) return;
  boxes_.resize(colliders.size());
  // resize + fill, not assign: assign reallocates to the exact size at every new collider high.
  boxRead_.resize(colliders.size());
  std::fill(boxRead_.begin(), boxRead_.end(), 0);
  for (ParticleEffect* e : awake_)
    if (e->collision && e->particleCount() > 0) Collect(*e, colliders);
  Deliver();
}

void ParticleCollisions::Collect(ParticleEffect& effect, const std::vector<Collider*>& colliders) {
  const auto& particles = effect.particles();
  const float scale = effect.collisionRadiusScale * 0.5f;
  // One box around all particles rejects most colliders with a single test.
  Bounds cloud{particles[0].position, particles[0].position};
  for (const auto& p : particles) {
    Vec3 r = Vec3::One() * (p.size * scale);
    cloud.Encapsulate({p.position - r, p.position + r});
  }
  carriers_.clear();
  for (const SceneObject* o = &effect.gameObject(); o; o = o->parent()) carriers_.push_back(o);

  const size_t firstHit = hits_.size();
  bool killed = false;
  for (size_t ci = 0; ci < colliders.size(); ++ci) {
    Collider* c = colliders[ci];
    SceneObject& target = c->gameObject();
    if (std::find(carriers_.begin(), carriers_.end(), &target) != carriers_.end()) continue;
    if (!effect.collisionTag.empty() && !target.CompareTag(effect.collisionTag)) continue;
    if (!boxRead_[ci]) {
      boxes_[ci] = WorldBoundsOf(*c);
      boxRead_[ci] = 1;
    }
    const Bounds& box = boxes_[ci];
    if (!box.Intersects(cloud)) continue;
    bool touched = false;
    for (size_t k = 0; k < particles.size(); ++k) {
      const auto& p = particles[k];
      if (p.age >= p.lifetime) continue;  // killed by an earlier collider this frame
      if (!box.IntersectsSphere(p.position, p.size * scale)) continue;
      touched = true;
      if (!effect.killOnCollision) break;
      effect.KillParticle(k);
      killed = true;
    }
    if (!touched) continue;
    bool seen = false;
    for (size_t i = firstHit; i < hits_.size() && !seen; ++i) seen = hits_[i].touched == &target;
    if (!seen) hits_.push_back({&effect, &target});
  }
  if (killed) effect.RemoveDead();
}

void ParticleCollisions::Deliver() {
  for (size_t i = 0; i < hits_.size(); ++i) {
    SceneObject& source = hits_[i].effect->gameObject();
    SceneObject& touched = *hits_[i].touched;
    // Index loops and re-checks: a handler may hide either object or add components.
    for (size_t k = 0; k < source.components().size(); ++k) {
      if (!source.activeInHierarchy() || !touched.activeInHierarchy()) break;
      Component& c = *source.components()[k];
      if (c.isActiveAndEnabled()) c.OnParticleCollision(touched);
    }
    for (size_t k = 0; k < touched.components().size(); ++k) {
      if (!source.activeInHierarchy() || !touched.activeInHierarchy()) break;
      Component& c = *touched.components()[k];
      if (c.isActiveAndEnabled()) c.OnParticleCollision(source);
    }
  }
  hits_.clear();
}

}  // namespace sl
