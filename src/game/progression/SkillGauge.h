#pragma once
// progression/SkillGauge.h: a tree's gauge on its panel, "bought/offered" and a bar; built by
// scene/screens/SkillTreesScreen.cpp. Update reads the skill tree manager's totals every frame.
#include "engine/scene/Component.h"
#include "game/progression/SkillType.h"

namespace sl {

class TextLabel;
class Image;

class SkillGauge : public Component {
 public:
  SkillType type = SkillType::ATTACK;
  TextLabel* displayCompletationText = nullptr;
  Image* completeBar = nullptr;

  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;
};

}  // namespace sl
