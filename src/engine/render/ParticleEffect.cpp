/*
 * Emits, ages and moves particles, driven by one Simulate call per frame. Play resets the cycle
 * state, Simulate spends the frame's time on it, and each particle is born in EmitOne, which Emit
 * also uses. Movement happens in simPosition, from which RefreshWorldPositions derives the world
 * position. An effect with new work calls Wake so that the physics world steps it again.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/util/Random.h"

namespace sl {
namespace {

constexpr float kGravity = 9.81f;

// Equal or reversed ends give min without drawing a random number, so changing a range to a
// constant shifts the later values of a seeded run.
float Draw(Random& random, ParticleEffect::MinMax range) {
  return range.max > range.min ? random.Range(range.min, range.max) : range.min;
}

}  // namespace

void ParticleEffect::OnEnable() {
  // Registration comes before Play, because Wake does nothing until inPlay_ is set.
  scene().physics().AddEffect(*this);
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
  scene().physics().RemoveEffect(*this);
  Stop();
  Clear();
}

void ParticleEffect::Play() {
  if (playing_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  emitAccumulator_ = 0;
  burstDone_ = false;
  if (maxParticles > 0 && particles_.capacity() < static_cast<size_t>(maxParticles))
    particles_.reserve(static_cast<size_t>(maxParticles));
  Wake();
}

void ParticleEffect::Wake() {
  if (inPlay_ && !awake_) scene().physics().WakeEffect(*this);
}

void ParticleEffect::Stop() { playing_ = emitting_ = false; }

void ParticleEffect::Clear() {
  particles_.clear();
  emitAccumulator_ = 0;
}

void ParticleEffect::Emit(int count) {
  const Transform& t = transform();
  Vec3 origin = t.position();
  Quat rotation = t.rotation();
  for (int i = 0; i < count; ++i) EmitOne(origin, rotation);
  Wake();
}

void ParticleEffect::EmitOne(Vec3 origin, Quat rotation) {
  // A negative cap counts as 0; cast directly to size_t it would become a huge limit.
  if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
  Random& random = scene().random();
  Vec3 localPos, localDir;
  if (shape == Shape::Cone) {
    float dx, dy;
    do {  // uniform point in the unit disc
      dx = random.Range(-1.0f, 1.0f);
      dy = random.Range(-1.0f, 1.0f);
    } while (dx * dx + dy * dy > 1.0f);
    // The clamp stays short of 90 degrees, where the tangent grows without bound.
    float spread = std::tan(Mathf::Clamp(coneAngle, 0.0f, 89.0f) * Mathf::kDeg2Rad);
    localPos = Vec3{dx, dy, 0} * shapeRadius;
    // The same disc point sets start and direction: the centre flies straight ahead, while a point
    // on the rim tilts by the full coneAngle.
    localDir = (Vec3::Forward() + Vec3{dx, dy, 0} * spread).Normalized();
  } else {
    Vec3 p = random.InsideUnitSphere();
    localPos = p * shapeRadius;
    localDir = p.SqrLength() > 1e-8f ? p.Normalized() : Vec3::Forward();
  }
  Particle pt{};
  pt.velocity = localDir * Draw(random, startSpeed);
  pt.simPosition = localPos;
  if (worldSpace) {
    pt.simPosition = origin + rotation * localPos;
    pt.velocity = rotation * pt.velocity;
  }
  pt.position = worldSpace ? pt.simPosition : origin + rotation * localPos;
  pt.lifetime = Draw(random, startLifetime);
  pt.size = Draw(random, startSize);
  pt.color = startColor;
  pt.age = 0;
  particles_.push_back(pt);
}

void ParticleEffect::Simulate(float dt) {
  // Most effects in play sit idle between bursts: nothing to age, emit or place.
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    return;
  }
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  if (dt > 0) {
    Vec3 gravity{0, -kGravity * gravityModifier * dt, 0};
    // World gravity is turned into local space, because local particles keep their velocity there.
    if (!worldSpace) gravity = rotation.Inverse() * gravity;
    // Ageing, removing the dead and moving the rest in one pass: effects run every frame.
    size_t kept = 0;
    // Survivors are copied down over the dead, which keeps their order. Emission comes afterwards,
    // so new particles start at age 0 and unmoved.
    for (size_t i = 0; i < particles_.size(); ++i) {
      Particle p = particles_[i];
      p.age += dt;
      if (p.age >= p.lifetime) continue;
      p.velocity += gravity;
      p.simPosition += p.velocity * dt;
      particles_[kept++] = p;
    }
    particles_.resize(kept);
    if (emitting_) {
      // The minimum length makes every pass use up time, so a zero duration cannot loop forever.
      float cycle = std::max(duration, 1e-3f);
      float remaining = dt;
      // A long frame may cross the end of one or more cycles: each starts with its burst.
      while (emitting_) {
        if (!burstDone_) {
          burstDone_ = true;
          for (int i = 0; i < burstCount; ++i) EmitOne(origin, rotation);
        }
        // With duration 1, rate 8, cycleTime_ 0.75 and dt 0.5, the first span of 0.25 emits two
        // particles; the next cycle then bursts and emits two more in the remaining 0.25.
        float span = std::min(remaining, cycle - cycleTime_);
        emitAccumulator_ += emissionRate * span;
        // The fraction left over carries into the next frame. At the particle cap the count still
        // drains, so no backlog builds up.
        for (; emitAccumulator_ >= 1; emitAccumulator_ -= 1) EmitOne(origin, rotation);
        cycleTime_ += span;
        remaining -= span;
        if (cycleTime_ < cycle) break;
        cycleTime_ = 0;
        if (looping)
          burstDone_ = false;
        else
          emitting_ = false;
        if (remaining <= 0) break;
      }
    }
  }
  // Also runs when dt is 0, so local particles follow an effect that was moved.
  RefreshWorldPositions(origin, rotation);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::RemoveDead() {
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::RefreshWorldPositions(Vec3 origin, Quat rotation) {
  if (worldSpace) {
    for (Particle& p : particles_) p.position = p.simPosition;
  } else if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0) {
    // A unit quaternion with zero x, y and z is the identity.
    for (Particle& p : particles_) p.position = origin + p.simPosition;  // unturned: no rotation
  } else {
    for (Particle& p : particles_) p.position = origin + rotation * p.simPosition;
  }
}

}  // namespace sl
