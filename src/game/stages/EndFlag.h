#pragma once
// stages/EndFlag.h: the finish flag the spawner places on the track once the stage's time is up; it
// travels towards the tank at 15 units a second in every game state. Not pooled: a new copy of its
// template (scene/EnemiesBuilder.cpp) each time. The clean-up before a stage removes it. Hooks:
// Update. The win on contact comes with the stage completion work.
#include "engine/scene/Component.h"

namespace sl {

class EndFlag : public Component {
 public:
  static constexpr float kSpeed = 15;

  void Update() override;
};

}  // namespace sl
