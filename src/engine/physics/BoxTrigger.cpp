#include "engine/physics/BoxTrigger.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace sl {
namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

bool IsIdentity(const Quat& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

// Most volumes (blocks, packs, bullets) are not turned: skip the rotation for them.
Vec3 Rotate(const Quat& q, Vec3 v) { return IsIdentity(q) ? v : q * v; }

// While the physics step reads every box no other code runs, so boxes under one parent (the blocks
// of a row, listed one after another) share the parent's pose, worked out once.
struct ParentPose {
  bool batch = false;
  const Transform* parent = nullptr;
  Pose pose;
};
thread_local ParentPose lastParent;

Pose WorldPose(const Transform& t);

Pose ParentWorldPose(const Transform& parent) {
  if (!lastParent.batch) return WorldPose(parent);
  if (lastParent.parent != &parent) {
    lastParent.pose = WorldPose(parent);
    lastParent.parent = &parent;
  }
  return lastParent.pose;
}

// Position, rotation and scale in one walk up the chain (the trigger test reads every box every
// step; three separate walks were the larger part of its cost).
Pose WorldPose(const Transform& t) {
  const Transform* parent = t.parent();
  if (!parent) return {t.localPosition(), t.localRotation(), t.localScale()};
  Pose p = WorldPose(*parent);
  return {p.position + Rotate(p.rotation, Vec3::Scale(p.scale, t.localPosition())),
          IsIdentity(p.rotation) ? t.localRotation() : p.rotation * t.localRotation(),
          Vec3::Scale(p.scale, t.localScale())};
}

}  // namespace

void BoxTrigger::BeginBoundsBatch() { lastParent = {true, nullptr, {}}; }
void BoxTrigger::EndBoundsBatch() { lastParent = {}; }

Bounds BoxTrigger::worldBounds() const {
  const Transform& t = transform();
  const Transform* parent = t.parent();
  Pose pose{t.localPosition(), t.localRotation(), t.localScale()};
  if (parent) {
    const Pose p = ParentWorldPose(*parent);
    pose = {p.position + Rotate(p.rotation, Vec3::Scale(p.scale, t.localPosition())),
            IsIdentity(p.rotation) ? t.localRotation() : p.rotation * t.localRotation(),
            Vec3::Scale(p.scale, t.localScale())};
  }
  const Vec3 e = Vec3::Scale(size, pose.scale) * 0.5f;
  const Vec3 c = pose.position + Rotate(pose.rotation, Vec3::Scale(center, pose.scale));
  const Quat& q = pose.rotation;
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
