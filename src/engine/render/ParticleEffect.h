#pragma once
// A particle effect simulated on the CPU: the flame and beam of the tank's weapons, smoke, flashes,
// explosions. The scene advances it with game time in the frame's timed step (after Update), so a
// time scale of 0 freezes it. Shown and hidden with its object: activation plays it when
// `playOnAwake` is set, deactivation stops it and clears its particles. Emission draws from the
// scene's random generator, so a seeded run repeats exactly.
//
// Collision: with `collision` set, every live particle is a sphere of radius size / 2 *
// `collisionRadiusScale`, tested against the world boxes of the colliders in play (triggers
// included). Each frame, every object with a touched collider gets OnParticleCollision(effect's
// object) on its components, and the effect's object gets OnParticleCollision(touched object),
// once per touched object per frame however many particles touch it; the effect's side is told
// first, and a hit whose objects are no longer both active when its turn comes is skipped. Per-particle tests
// are what a flamethrower needs (the flame reaches only as far as its particles fly, and spreads with them)
// and what a laser needs (a thin, fast stream of particles down a lane). With `killOnCollision` a
// particle dies where it touches, so a beam stops at the first block; without it the particles fly
// through. Colliders on the effect's own object and on its ancestors (the tank that carries the
// flame) are never hit; `collisionTag`, when not empty, limits hits to objects with that tag.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class ParticleEffect : public Component {
 public:
  /// A value drawn uniformly between min and max at each emission (equal ends: a constant).
  struct MinMax {
    float min = 1, max = 1;
  };
  enum class Shape {
    Cone,    ///< from a disc of `shapeRadius` around the origin, spreading up to `coneAngle` off forward
    Sphere,  ///< from inside a sphere of `shapeRadius`, outward
  };
  struct Particle {
    Vec3 position;     ///< world space, for drawing and collision
    Vec3 simPosition;  ///< in simulation space (the effect's local space unless `worldSpace`)
    Vec3 velocity;     ///< in simulation space
    float size;
    Color color;
    float age;
    float lifetime;
  };

  bool playOnAwake = true;
  bool looping = true;
  /// Length of one emission cycle in seconds; a non-looping effect emits for one cycle.
  float duration = 5;
  /// Particles per second while emitting.
  float emissionRate = 10;
  /// Particles emitted at once at the start of every cycle.
  int burstCount = 0;
  MinMax startLifetime{5, 5};
  MinMax startSpeed{5, 5};
  MinMax startSize{1, 1};
  Color startColor = Color::White();
  Shape shape = Shape::Cone;
  float coneAngle = 25;  // degrees
  float shapeRadius = 1;
  /// Multiplies the world's gravity (9.81 down); 0 for none.
  float gravityModifier = 0;
  /// Particles stay where they were emitted in the world instead of moving with the effect.
  bool worldSpace = false;
  /// Emission stops while this many particles are alive.
  int maxParticles = 1000;

  bool collision = false;
  float collisionRadiusScale = 1;
  bool killOnCollision = false;
  std::string collisionTag;

  /// Starts emitting from the beginning of a cycle; no effect while already playing.
  void Play();
  /// Stops emitting; live particles finish their lifetime.
  void Stop();
  /// Removes every live particle (emission goes on if playing).
  void Clear();
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  /// From Play until Stop, or for a non-looping effect until its last particle of the cycle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }

  /// Advances by `dt` seconds of game time. Called by the physics world each frame.
  void Simulate(float dt);
  /// Marks a particle dead; it is gone at RemoveDead or the next Simulate.
  void KillParticle(size_t index) { particles_[index].age = particles_[index].lifetime; }
  void RemoveDead();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleCollisions;
  void EmitOne(Vec3 origin, Quat rotation);
  void Wake();
  void RefreshWorldPositions(Vec3 origin, Quat rotation);

  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float emitAccumulator_ = 0;
  bool burstDone_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  // Kept by the physics world: in play, listed as having work, and the place in the order of play.
  bool inPlay_ = false;
  bool awake_ = false;
  uint64_t playOrder_ = 0;
};

}  // namespace sl
