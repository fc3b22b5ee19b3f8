#pragma once
// presentation/RedLightFlicker.h: a light whose intensity jumps to a random value in [0, 3] each
// time ChangeIntensity is called; nothing in play calls it, the scene does (a repeating timer of
// scene/PresentationBuilder.cpp).
#include "engine/scene/Component.h"
#include "engine/util/Random.h"

namespace sl {

class Light;

class RedLightFlicker : public Component {
 public:
  void Start() override;
  void ChangeIntensity();
  const Light* light() const { return light_; }

 private:
  Light* light_ = nullptr;
  Random random_;
};

}  // namespace sl
