#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace sl {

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
  Vec3 p = localRotation_ * Vec3::Scale(local, localScale_) + localPosition_;
  const Transform* t = parent();
  return t ? t->TransformPoint(p) : p;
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
  return t ? t->rotation() * localRotation_ : localRotation_;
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
