#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace sl {
namespace {

// Most objects (blocks, rows, packs, bullets) are neither turned nor scaled; positions are read up
// their chains many times a frame, so those levels skip the rotation and the scaling.
bool NoTurn(const Quat& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1; }
bool NoScale(const Vec3& s) { return s.x == 1 && s.y == 1 && s.z == 1; }

}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  owner_->SetParentObject(newParent ? &newParent->gameObject() : nullptr);
  if (!worldPositionStays) return;
  SetPosition(pos);
  SetRotation(rot);
  Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
  localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                 ps.z != 0 ? scale.z / ps.z : scale.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->parent()) {
    if (!NoScale(t->localScale_)) p = Vec3::Scale(p, t->localScale_);
    if (!NoTurn(t->localRotation_)) p = t->localRotation_ * p;
    p = p + t->localPosition_;
  }
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* t = parent();
  Vec3 p = t ? t->InverseTransformPoint(world) : world;
  Vec3 q = localRotation_.Inverse() * (p - localPosition_);
  return {localScale_.x != 0 ? q.x / localScale_.x : 0, localScale_.y != 0 ? q.y / localScale_.y : 0,
          localScale_.z != 0 ? q.z / localScale_.z : 0};
}

Vec3 Transform::position() const {
  const Transform* t = parent();
  return t ? t->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* t = parent();
  localPosition_ = t ? t->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* t = parent();
  if (!t) return localRotation_;
  if (NoTurn(localRotation_)) return t->rotation();
  return t->rotation() * localRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* t = parent();
  localRotation_ = t ? (t->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
  const Transform* t = parent();
  return t ? Vec3::Scale(t->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 dir = worldTarget - position();
  if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace sl
