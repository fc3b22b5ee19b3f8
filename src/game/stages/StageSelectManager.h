#pragma once
// The stage select screen, as far as start-up and the screen manager call it. The buttons, the
// stage records and the progress file come with the stage select work; until then CreateButtons
// builds no buttons and Highlight selects nothing.
#include "engine/scene/Component.h"

namespace sl {

class SceneObject;
class TextLabel;

class StageSelectManager : public Component {
 public:
  /// The list container the stage buttons are created in.
  SceneObject* spacer = nullptr;
  /// Shows the selected stage.
  TextLabel* selectedStageDisplay = nullptr;

  /// Builds the stage buttons once at start-up (not built yet: creates none).
  void CreateButtons();
  /// Selects stage `id` (not built yet: changes nothing).
  void Highlight(int id);
};

}  // namespace sl
