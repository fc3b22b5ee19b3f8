/*
 * One noise sample per frame feeds both the position and the rotation, so with Both the two move
 * in step. The scroller is made once and keeps a pointer to the data it was given, so that data
 * must outlive this component.
 */
#include "game/presentation/CameraBreathing.h"

#include "engine/math/Quat.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/presentation/PresentationRandom.h"

namespace sl {

void CameraBreathing::Start() {
  if (data)
    scroller_ = std::make_unique<PerlinNoiseScroller>(*data, PresentationRandom(*this).Range(0.0f, 32.0f));
}

Vec3 CameraBreathing::Apply(Vec3 current, Vec3 noise) const {
  return {x ? noise.x : current.x, y ? noise.y : current.y, z ? noise.z : current.z};
}

void CameraBreathing::LateUpdate() {
  if (!data) return;
  // Covers data assigned after Start had already run without it.
  if (!scroller_) Start();
  scroller_->Update(time().deltaTime());
  const Vec3 noise = scroller_->Noise();
  const TransformTarget target = data->transformTarget;
  Transform& t = transform();
  if (target == TransformTarget::Position || target == TransformTarget::Both) {
    // The noise replaces the flagged axes instead of adding to them, so nothing builds up over
    // frames: amplitude 2 keeps them within ±1.
    finalPosition_ = Apply(t.localPosition(), noise);
    t.SetLocalPosition(finalPosition_);
  }
  if (target == TransformTarget::Rotation || target == TransformTarget::Both) {
    finalRotation_ = Apply(t.localEulerAngles(), noise);
    t.SetLocalRotation(Quat::Euler(finalRotation_));
  }
}

}  // namespace sl
