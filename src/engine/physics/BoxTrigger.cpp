#include "engine/physics/BoxTrigger.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace sl {
namespace {

bool IsIdentity(const Quat& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

// Most volumes (blocks, packs, bullets) are not turned: skip the rotation for them.
Vec3 Rotate(const Quat& q, Vec3 v) { return IsIdentity(q) ? v : q * v; }

}  // namespace

Bounds BoxTrigger::worldBounds() const {
  // The world pose is kept by the transform; blocks that did not move cost three reads.
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const Quat q = t.rotation();
  const Vec3 e = Vec3::Scale(size, scale) * 0.5f;
  const Vec3 c = t.position() + Rotate(q, Vec3::Scale(center, scale));
  if (IsIdentity(q)) {
    return Bounds::FromCenterExtents(c, {std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)});
  }
  // Rows of the rotation matrix, absolute: the enclosing box of the rotated one.
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  const float m00 = 1 - 2 * (yy + zz), m01 = 2 * (xy - wz), m02 = 2 * (xz + wy);
  const float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
  const float m20 = 2 * (xz - wy), m21 = 2 * (yz + wx), m22 = 1 - 2 * (xx + yy);
  const Vec3 a{std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
  const Vec3 extents{std::fabs(m00) * a.x + std::fabs(m01) * a.y + std::fabs(m02) * a.z,
                     std::fabs(m10) * a.x + std::fabs(m11) * a.y + std::fabs(m12) * a.z,
                     std::fabs(m20) * a.x + std::fabs(m21) * a.y + std::fabs(m22) * a.z};
  return Bounds::FromCenterExtents(c, extents);
}

}  // namespace sl
