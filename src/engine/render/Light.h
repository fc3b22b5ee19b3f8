#pragma once
// A light. Directional lights shine along their object's forward axis; point lights from its
// position out to `range`. Lit while enabled and active.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int registryIndex_ = -1;
};

}  // namespace sl
