#include "engine/physics/BoxTrigger.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace sl {

Bounds BoxTrigger::worldBounds() const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Vec3 e = Vec3::Scale(size, scale) * 0.5f;
  e = {std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
  Quat r = t.rotation();
  Vec3 ax = r * Vec3::Right(), ay = r * Vec3::Up(), az = r * Vec3::Forward();
  Vec3 extents{std::fabs(ax.x) * e.x + std::fabs(ay.x) * e.y + std::fabs(az.x) * e.z,
               std::fabs(ax.y) * e.x + std::fabs(ay.y) * e.y + std::fabs(az.y) * e.z,
               std::fabs(ax.z) * e.x + std::fabs(ay.z) * e.y + std::fabs(az.z) * e.z};
  return Bounds::FromCenterExtents(t.TransformPoint(center), extents);
}

}  // namespace sl
