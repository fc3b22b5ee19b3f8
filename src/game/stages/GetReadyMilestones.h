#pragma once
// stages/GetReadyMilestones.h: the get-ready screen's three missions of the selected stage (complete
// it, take no hit, destroy its milestone of enemies), each with its star, coloured by what earlier
// completions achieved. On the missions card of the get-ready panel (scene/screens/GetReadyScreen.cpp).
// Hooks: OnEnable (every time the screen shows).
#include <array>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

class Image;
class StageSelectManager;
class TextLabel;
struct StageData;

class GetReadyMilestones : public Component {
 public:
  /// Found when the screen opens.
  StageSelectManager* stageSelectManager = nullptr;
  /// The live record of the selected stage (null while it cannot be found).
  StageData* data = nullptr;
  TextLabel* completedText = nullptr;
  TextLabel* noHitText = nullptr;
  TextLabel* enemiesDefeatedText = nullptr;
  std::array<Image*, 3> stars{};
  Color completeColor = Color::White();
  Color incompleteColor = Color::White();

  void OnEnable() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Fills and colours the missions of the selected stage.
  void Refresh();
};

}  // namespace sl
