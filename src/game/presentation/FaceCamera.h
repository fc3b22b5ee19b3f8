#pragma once
// presentation/FaceCamera.h: turns its object every frame (LateUpdate) to look the way the main
// camera looks, with the camera's up. Built by scene/PresentationBuilder.cpp.
#include "engine/scene/Component.h"

namespace sl {

class FaceCamera : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace sl
