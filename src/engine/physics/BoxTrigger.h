#pragma once
// A box volume: `center` and `size` in the object's local space, scaled by its world scale. A
// rotated box is tested by the axis-aligned box that encloses it (the game's boxes turn only while
// a tank rolls or jumps, when a slightly larger volume is harmless).
#include "engine/physics/Collider.h"

namespace sl {

class BoxTrigger : public Collider {
 public:
  Vec3 center{};
  Vec3 size = Vec3::One();

  Bounds worldBounds() const override;
};

}  // namespace sl
