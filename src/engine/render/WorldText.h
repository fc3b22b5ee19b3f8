#pragma once
// Text placed in the 3D world (the life number on a block), drawn at its object's pose, or turned
// to face the camera when `faceCamera` is set.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAlignment.h"

namespace sl {

class WorldText : public Component {
 public:
  std::string text;
  /// Height of one line in world units, before the object's scale.
  float fontSize = 1;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool faceCamera = true;
  /// The widest the text may be drawn, in world units before the object's scale; a longer text is
  /// drawn smaller to fit, so neighbouring numbers never run into each other. 0: no limit.
  float maxWidth = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int registryIndex_ = -1;
};

}  // namespace sl
