#pragma once
// presentation/BlueLightFlicker.h: a light that flickers (a random intensity in [0, 3] every
// 0.1 s) for its first 5 seconds, then removes this component; the light keeps its last intensity.
#include "engine/scene/Component.h"
#include "engine/util/Random.h"

namespace sl {

class Light;

class BlueLightFlicker : public Component {
 public:
  static constexpr float kInterval = 0.1f;
  static constexpr float kLifetime = 5;

  void Start() override;
  const Light* light() const { return light_; }

 private:
  void Flicker();
  void Remove();
  Light* light_ = nullptr;
  Random random_;
};

}  // namespace sl
