/*
 * Computes the world box of a rotated trigger: the centre is scaled, turned and moved, and the
 * half extents are widened to enclose the turned corners.
 */
#include "engine/physics/BoxTrigger.h"

namespace sl {

Bounds BoxTrigger::TurnedBox(const Transform& t, Quat q) const {
  const Vec3 scale = t.lossyScale();
  const Vec3 e = Vec3::Scale(size, scale) * 0.5f;
  const Vec3 c = t.position() + q * Vec3::Scale(center, scale);
  // Rows of the rotation matrix, absolute: the enclosing box of the rotated one.
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  const float m00 = 1 - 2 * (yy + zz), m01 = 2 * (xy - wz), m02 = 2 * (xz + wy);
  const float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
  const float m20 = 2 * (xz - wy), m21 = 2 * (yz + wx), m22 = 1 - 2 * (xx + yy);
  // A mirrored (negative) scale would otherwise give negative extents and swap min and max.
  const Vec3 a{std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
  // Half extents of 1 turned 45 degrees about y give x and z extents of 0.707 + 0.707 = 1.414,
  // while y stays 1.
  const Vec3 extents{std::fabs(m00) * a.x + std::fabs(m01) * a.y + std::fabs(m02) * a.z,
                     std::fabs(m10) * a.x + std::fabs(m11) * a.y + std::fabs(m12) * a.z,
                     std::fabs(m20) * a.x + std::fabs(m21) * a.y + std::fabs(m22) * a.z};
  return Bounds::FromCenterExtents(c, extents);
}

}  // namespace sl
