#pragma once
// player/RollIndicator.h: on the roll-ready light; built by scene/PlayerBuilder.cpp. Starts at scale
// zero and grows to full size over 0.5 s each time it is shown.
#include "engine/scene/Component.h"

namespace sl {

class RollIndicator : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace sl
