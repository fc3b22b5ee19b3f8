#pragma once
// player/HandleParticleCollision.h: on the flamethrower's and the laser's particle effects; built
// by scene/PlayerBuilder.cpp. A block that the particles touch takes 1 damage, once per frame.
#include "engine/scene/Component.h"

namespace sl {

class HandleParticleCollision : public Component {
 public:
  void OnParticleCollision(SceneObject& other) override;
};

}  // namespace sl
