#pragma once
// A volume in the physics world. Switching the component off (SetEnabled(false)) or deactivating its
// object takes it out of the world, and the world forgets every overlap it had: switched on again,
// it reports a fresh enter for whatever it touches then.
//
// A collider belongs to the nearest PhysicsBody on its object or on one of its ancestors (so a body
// on a pack carries the volumes of all its blocks). Overlaps are reported only for pairs where at
// least one side belongs to a body, the two do not belong to the same body, and at least one side
// is a trigger; there is no solid response.
#include <cstdint>

#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace sl {

class PhysicsBody;

class Collider : public Component {
 public:
  /// Triggers report OnTriggerEnter; pairs of two non-triggers are never reported.
  bool isTrigger = true;

  /// The volume's axis-aligned box in world space, from the object's current transform.
  virtual Bounds worldBounds() const = 0;
  /// The body that carries this collider, or null for a static volume (or out of the world). Follows
  /// re-parenting at once.
  PhysicsBody* attachedBody() const;
  /// In the physics world: enabled and on an active object.
  bool inWorld() const { return inWorld_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  bool isBox_ = false;  // a BoxTrigger: the physics world reads its box without a virtual call

 private:
  friend class Physics;
  friend Bounds WorldBoundsOf(const Collider& c);
  uint32_t id_ = 0;     // stable order for reports, given at the first registration
  uint32_t epoch_ = 0;  // counts registrations, so reports gathered before a re-enable are dropped
  bool inWorld_ = false;
  bool unresolved_ = false;  // listed for the next attachment pass
  uint32_t slot_ = 0;        // its entry in the sweep while in the world
  PhysicsBody* body_ = nullptr;
};

}  // namespace sl
