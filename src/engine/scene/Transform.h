#pragma once
// Position, rotation and scale of a scene object relative to its parent. The world pose is kept
// beside the local one and worked out again, from the parent's, on the first read after a change:
// a local change or a re-parenting marks the object and everything under it. Positions, boxes and
// rotations are read many times a frame, most chains change far less often.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sl {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  /// Re-parents the owner. With `worldPositionStays` the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    Changed();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 position() const {
    Refresh();
    return worldPosition_;
  }
  void SetPosition(Vec3 world);
  Quat rotation() const {
    Refresh();
    return worldRotation_;
  }
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  /// World scale: the product of the chain's scales (exact unless a rotation sits under a
  /// non-uniform scale, which this game does not build).
  Vec3 lossyScale() const {
    Refresh();
    return worldScale_;
  }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  /// Rotates by Euler degrees about the object's own axes.
  void Rotate(Vec3 deg) { SetLocalRotation(localRotation_ * Quat::Euler(deg)); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

 private:
  friend class SceneObject;  // re-parenting
  friend class Scene;        // unlinking the children of a removed object

  /// Marks this world pose and those under it as stale. A stale pose has only stale ones under it,
  /// so the walk stops at the first it finds.
  void Changed() {
    if (!stale_) MarkStale();
  }
  void MarkStale();
  void Refresh() const {
    if (stale_) Recompute();
  }
  void Recompute() const;
  /// The point through this level alone, then up the chain: exact whatever the chain holds.
  Vec3 TransformPointByLevels(Vec3 local) const;

  SceneObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  // The world pose as of the last read. `composes_`: the pose alone maps this object's points (no
  // rotation under a non-uniform scale in the chain), so points need not walk the chain.
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_ = Vec3::One();
  mutable bool stale_ = true;
  mutable bool composes_ = true;
};

}  // namespace sl
