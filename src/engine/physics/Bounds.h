#pragma once
// An axis-aligned box in world space: what the trigger test, the sphere query and particle
// collisions compare.
#include <algorithm>

#include "engine/math/Vec.h"

namespace sl {

struct Bounds {
  Vec3 min;
  Vec3 max;

  static constexpr Bounds FromCenterExtents(Vec3 center, Vec3 extents) {
    return {center - extents, center + extents};
  }
  constexpr Vec3 center() const { return (min + max) * 0.5f; }
  constexpr Vec3 size() const { return max - min; }

  /// Touching faces count as overlapping.
  constexpr bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  constexpr bool Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  /// The point of the box nearest to `p` (`p` itself when inside).
  constexpr Vec3 ClosestPoint(Vec3 p) const {
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
  }
  /// Whether a sphere touches the box (a sphere grazing a face counts).
  constexpr bool IntersectsSphere(Vec3 center, float radius) const {
    return (ClosestPoint(center) - center).SqrLength() <= radius * radius;
  }
  /// Grows the box to include `o`.
  constexpr void Encapsulate(const Bounds& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
  }
};

}  // namespace sl
