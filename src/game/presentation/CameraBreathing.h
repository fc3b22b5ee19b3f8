#pragma once
// presentation/CameraBreathing.h: a slow noise motion of its own object (the main camera under the
// rig the zoom moves). After all other work of the frame (LateUpdate), the flagged axes of the
// local position, rotation or both become the noise; the other axes keep their value. Built by
// scene/PresentationBuilder.cpp.
#include <memory>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/presentation/PerlinNoiseScroller.h"

namespace sl {

class CameraBreathing : public Component {
 public:
  const PerlinNoiseData* data = nullptr;  // no data: the component does nothing
  bool x = true, y = true, z = true;

  void Start() override;
  void LateUpdate() override;

  const PerlinNoiseScroller* scroller() const { return scroller_.get(); }
  /// The local position and Euler angles last written.
  Vec3 finalPosition() const { return finalPosition_; }
  Vec3 finalRotation() const { return finalRotation_; }

 private:
  Vec3 Apply(Vec3 current, Vec3 noise) const;
  std::unique_ptr<PerlinNoiseScroller> scroller_;
  Vec3 finalPosition_, finalRotation_;
};

}  // namespace sl
