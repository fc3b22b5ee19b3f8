/*
 * Keeps each object's local pose and derives the world pose from the parent's on demand. Setters
 * mark a subtree stale; the first world read then runs `Recompute`, which refreshes the ancestors
 * first. Points normally map through the cached world pose alone, and go level by level where a
 * shear or, for the inverse, a zero scale rules that out. World setters convert to local values
 * and pass through the local setters, which do the marking.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace sl {
namespace {

// Most objects (blocks, rows, packs, bullets) are neither turned nor scaled: those levels skip the
// rotation and the scaling.
bool NoTurn(const Quat& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1; }
bool NoScale(const Vec3& s) { return s.x == 1 && s.y == 1 && s.z == 1; }
// Equal factors on all axes can swap order with a turn, so such a scale never shears what is under
// it.
bool Uniform(const Vec3& s) { return s.x == s.y && s.y == s.z; }
bool NoZero(const Vec3& s) { return s.x != 0 && s.y != 0 && s.z != 0; }

}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkStale() {
  stale_ = true;
  for (SceneObject* c : owner_->children()) c->transform().Changed();
}

void Transform::Recompute() const {
  const Transform* p = parent();
  if (!p) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    composes_ = true;
    stale_ = false;
    return;
  }
  // The parent must be fresh before this pose is, or a fresh pose could sit under a stale one and
  // `Changed` would stop too early to reach it.
  p->Refresh();
  const Vec3& ps = p->worldScale_;
  const Quat& pr = p->worldRotation_;
  if (p->composes_) {
    const Vec3 v = NoScale(ps) ? localPosition_ : Vec3::Scale(ps, localPosition_);
    // A parent at (10, 0, 0) with scale 2 puts a local (1, 0, 0) at world (12, 0, 0).
    worldPosition_ = p->worldPosition_ + (NoTurn(pr) ? v : pr * v);
  } else {
    worldPosition_ = p->TransformPointByLevels(localPosition_);
  }
  worldRotation_ = NoTurn(localRotation_) ? pr : pr * localRotation_;
  worldScale_ = Vec3::Scale(ps, localScale_);
  // A turn under a non-uniform scale shears: no single pose maps the points below any more.
  composes_ = p->composes_ && (NoTurn(localRotation_) || Uniform(ps));
  stale_ = false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // The world pose is read before the move, since afterwards these getters would answer from the
  // new parent.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  owner_->SetParentObject(newParent ? &newParent->gameObject() : nullptr);
  if (!worldPositionStays) return;
  SetPosition(pos);
  SetRotation(rot);
  // World scale 6 under a parent of scale 2 becomes local 3. On an axis where the parent's scale
  // is 0 no local value can restore it, so the world value is stored as it is.
  Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
  SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                 ps.z != 0 ? scale.z / ps.z : scale.z});
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Refresh();
  if (!composes_) return TransformPointByLevels(local);
  const Vec3 v = NoScale(worldScale_) ? local : Vec3::Scale(worldScale_, local);
  return worldPosition_ + (NoTurn(worldRotation_) ? v : worldRotation_ * v);
}

// Order matters: scale, turn, then offset. With scale 2 and local position (5, 0, 0), the point
// (1, 0, 0) becomes (7, 0, 0) in the parent's space. The parent's `TransformPoint` then takes its
// own short path if it can.
Vec3 Transform::TransformPointByLevels(Vec3 local) const {
  Vec3 p = local;
  if (!NoScale(localScale_)) p = Vec3::Scale(p, localScale_);
  if (!NoTurn(localRotation_)) p = localRotation_ * p;
  p = p + localPosition_;
  const Transform* t = parent();
  return t ? t->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Refresh();
  if (composes_ && NoZero(worldScale_)) {
    Vec3 q = world - worldPosition_;
    if (!NoTurn(worldRotation_)) q = worldRotation_.Inverse() * q;
    if (NoScale(worldScale_)) return q;
    return {q.x / worldScale_.x, q.y / worldScale_.y, q.z / worldScale_.z};
  }
  // A zero scale somewhere, or a shear: level by level, as each level defines its own inverse.
  const Transform* t = parent();
  // The ancestors are undone first, then this level's offset, turn and scale. A coordinate on a
  // zero-scaled axis comes back as 0 instead of a division by zero.
  Vec3 p = t ? t->InverseTransformPoint(world) : world;
  Vec3 q = localRotation_.Inverse() * (p - localPosition_);
  return {localScale_.x != 0 ? q.x / localScale_.x : 0, localScale_.y != 0 ? q.y / localScale_.y : 0,
          localScale_.z != 0 ? q.z / localScale_.z : 0};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* t = parent();
  SetLocalPosition(t ? t->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  const Transform* t = parent();
  // World is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(t ? (t->rotation().Inverse() * world).Normalized() : world);
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it was.
  if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace sl
