#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are composed
// from the parent chain on demand; the chains in this game are a few levels deep.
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
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::Euler(deg); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  /// World scale, assuming no rotated non-uniform scale in the chain (true for this game).
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  /// Rotates by Euler degrees about the object's own axes.
  void Rotate(Vec3 deg) { localRotation_ = localRotation_ * Quat::Euler(deg); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

 private:
  SceneObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
};

}  // namespace sl
