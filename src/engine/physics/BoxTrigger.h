#pragma once
// A box volume: `center` and `size` in the object's local space, scaled by its world scale. A
// rotated box is tested by the axis-aligned box that encloses it (the game's boxes turn only while
// a tank rolls or jumps, when a slightly larger volume is harmless).
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace sl {

class BoxTrigger final : public Collider {
 public:
  Vec3 center{};
  Vec3 size = Vec3::One();

  BoxTrigger() { isBox_ = true; }

  Bounds worldBounds() const override { return Box(transform()); }
  /// worldBounds without the virtual call, `t` being this object's transform: the physics world
  /// reads every box each step.
  Bounds Box(const Transform& t) const {
    const Quat q = t.rotation();
    if (q.x != 0 || q.y != 0 || q.z != 0) return TurnedBox(t, q);
    const Vec3 scale = t.lossyScale();
    const Vec3 e = Vec3::Scale(size, scale) * 0.5f;
    return Bounds::FromCenterExtents(t.position() + Vec3::Scale(center, scale),
                                     {std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)});
  }

 private:
  Bounds TurnedBox(const Transform& t, Quat q) const;
};

/// `c.worldBounds()`, inlined for boxes: the step, the sphere query and particle collisions read
/// every box in play.
inline Bounds WorldBoundsOf(const Collider& c) {
  return c.isBox_ ? static_cast<const BoxTrigger&>(c).Box(c.transform()) : c.worldBounds();
}

}  // namespace sl
