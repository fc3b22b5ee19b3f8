#pragma once
// progression/CheckNullSO.h: a warning inside a skill button, shown while the button has no skill;
// built by scene/screens/SkillTreesScreen.cpp. Finds its button among its parents at creation.
#include "engine/scene/Component.h"

namespace sl {

class SkillButton;
class SceneObject;

class CheckNullSO : public Component {
 public:
  SkillButton* skillButton = nullptr;
  SceneObject* nullText = nullptr;

  void Awake() override;
  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;
};

}  // namespace sl
