#pragma once
// player/TripleAmmo.h: the holder of a triple shot's three child bullets; pooled, built by
// scene/PlayerBuilder.cpp. Each time the pool hands the holder out, every object below it is shown
// again (children hidden by an earlier hit fly again) at the local pose it was built with.
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class Transform;

class TripleAmmo : public Component {
 public:
  /// The holder and everything below it, taken at creation.
  std::vector<Transform*> bulletChilds;

  void Awake() override;
  void OnEnable() override;

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  std::vector<Pose> poses_;
};

}  // namespace sl
