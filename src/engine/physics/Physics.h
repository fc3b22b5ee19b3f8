#pragma once
// The physics world: bodies, collider volumes and particle effects that are in play.
//
// Each fixed step (FixedStep, called by the scene after every FixedUpdate):
//   1. non-kinematic bodies move by velocity * step;
//   2. every collider's world box is taken from its transform (blocks move with their packs, so
//      static volumes are re-read too);
//   3. pairs that overlap now and did not at the last step are collected, then OnTriggerEnter is
//      delivered to both objects. Handlers may deactivate, destroy or switch colliders: a pair
//      whose colliders left the world (or re-entered it) before its turn is skipped.
// A pair stays "touching" until the boxes part or either collider leaves the world.
//
// Broad phase: sort and sweep along the axis on which the boxes spread most (down the track, in
// this game). The order is kept from step to step and insertion-sorted; volumes that came into the
// world are sorted among themselves and merged in, those that left are dropped, so pooled bullets
// coming and going every step never cost a full sort. Testing each moving volume against every
// other one cost about as much as all the Update calls of a full field (see bench/PhysicsBench.cpp).
// Pairs of two static volumes (or two volumes of one body) are skipped before any box test.
//
// Overlaps are found in sweep order; last step's are kept in a hash table, so only the pairs that
// just began are sorted into the order of reports. A table entry remembers the registrations it
// was seen with: a collider that left and came back never matches its old overlaps.
//
// Every list keeps its capacity: steady stepping does not allocate.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ParticleCollisions.h"

namespace sl {

class Scene;
class SceneObject;
class PhysicsBody;
class Collider;
class BoxTrigger;
class Transform;
class ParticleEffect;

class Physics {
 public:
  explicit Physics(Scene& scene);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// Moves bodies, tests volumes and delivers trigger enters. `dt` is the fixed step in seconds.
  void FixedStep(float dt);
  /// Advances particle effects by the frame's game time and delivers their collisions; a frame with
  /// no game time (time scale 0) runs no contact test.
  void DeliverParticleCollisions();

  /// Colliders in the world (enabled, on active objects) whose box touches the sphere, in the order
  /// they entered the world. `out` is cleared first.
  void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out) const;

  /// Registration hooks of the components; not for game code.
  void AddBody(PhysicsBody& body);
  void RemoveBody(PhysicsBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  /// An object was re-parented: the colliders under it may belong to another body now.
  void HierarchyChanged(const SceneObject& object) { MarkSubtree(object); }
  /// Re-reads which body carries each collider, if anything changed since the last time.
  void ResolveIfDirty();
  void AddEffect(ParticleEffect& effect) { particles_.Add(effect); }
  void RemoveEffect(ParticleEffect& effect) { particles_.Remove(effect); }
  /// An effect in play started emitting or got particles: it is simulated from the next frame on.
  void WakeEffect(ParticleEffect& effect) { particles_.Wake(effect); }

  /// Colliders in the world, in the order they entered it.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  /// Particle effects in play (enabled, on active objects), in the order they came into play.
  const std::vector<ParticleEffect*>& effects() const { return particles_.effects(); }
  /// Pairs that overlap at the moment (for tests and tools).
  size_t touchingPairCount() const { return touching_.size(); }

 private:
  struct Pair {
    uint64_t key;  // collider ids lo << 32 | hi, lo < hi: the order of reports, one compare
    Collider* a;   // the one with id lo
    Collider* b;
  };
  struct Enter {
    uint64_t key;
    Collider* a;
    Collider* b;
    uint32_t epochA, epochB;
  };

  void MoveBodies(float dt);
  void ResolveAttachedBodies();
  void MarkForResolve(Collider& c);
  void MarkSubtree(const SceneObject& object);
  void UpdateProxies();
  void SortSweep();
  void FindOverlaps();
  void CollectEnters();
  void RememberTouching();
  void DeliverEnters();
  void DeliverTo(Collider& self, Collider& other, const Enter& e);
  bool StillInWorld(const Enter& e) const;

  Scene& scene_;
  std::vector<PhysicsBody*> bodies_;
  std::vector<Collider*> colliders_;
  struct Proxy {  // what the sweep reads of a collider, packed together
    Bounds box;
    const PhysicsBody* body;
    Collider* collider;          // null once it left the world: the slot waits for the next step to be reused
    const BoxTrigger* asBox;     // the collider, when it is a box: read without a virtual call
    const Transform* transform;  // the collider's object's
    bool trigger;
  };
  struct SweepKey {
    float min;      // the box's low end on the sweep axis
    uint32_t slot;  // into proxies_
    bool operator<(const SweepKey& o) const { return min < o.min; }
  };
  // Slots stay put while a collider is in the world (Collider::slot_), so the sweep order survives
  // volumes coming and going.
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> freeSlots_;      // reusable now
  std::vector<uint32_t> releasedSlots_;  // freed since the last step; keys may still name them
  std::vector<SweepKey> sweep_;          // sorted by min
  std::vector<SweepKey> added_;          // came into the world since the last step
  std::vector<SweepKey> merged_;         // scratch for merging added_ in
  int sweepAxis_ = 0;
  bool axisChanged_ = false;  // the whole order must be sorted again
  struct BodyOwner {
    const SceneObject* object;
    PhysicsBody* body;
    uint64_t order;  // registration order, so the first of two bodies on one object wins
    bool operator<(const BodyOwner& o) const {
      return object != o.object ? object < o.object : order < o.order;
    }
  };
  std::vector<BodyOwner> bodyOwners_;  // sorted by object, kept up to date as bodies come and go
  uint64_t nextBodyOrder_ = 0;
  std::vector<Pair> touching_;  // overlaps as of the last step, in no particular order
  std::vector<Pair> current_;   // scratch: overlaps of this step
  struct TouchEntry {
    uint64_t key;
    uint32_t epochA, epochB;  // of the colliders when the overlap was seen
    uint32_t stamp;           // the entry holds a pair of the last step if it equals touchStamp_
  };
  std::vector<TouchEntry> touchTable_;  // open addressing, size a power of two
  uint32_t touchStamp_ = 0;
  std::vector<Enter> enters_;
  uint32_t nextColliderId_ = 1;
  // Colliders whose body may have changed (they came into the world, or a body or a re-parenting
  // touched their chain): only those are re-resolved, pooled copies re-parent every step.
  std::vector<Collider*> unresolved_;
  ParticleCollisions particles_;
};

}  // namespace sl
