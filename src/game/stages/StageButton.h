#pragma once
// stages/StageButton.h: one button of the stage select list, holding the live progress record of
// its stage. Copies of one template, made by StageSelectManager::CreateButtons under the list
// container (scene/screens/StageSelectScreen.cpp builds the template). Hooks: Awake (finds its clickable
// part); its look changes only through Init and Stylize.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"
#include "game/stages/CustomColors.h"
#include "game/stages/StageData.h"

namespace sl {

class Button;
class Gradient;
class Image;
class Shadow;
class TextLabel;

class StageButton : public Component {
 public:
  /// The stage's live record (the progress file is an image of these).
  StageData data;
  Image* completeCheck = nullptr;
  /// Rich text: "Stage <b>n</b>".
  TextLabel* stageName = nullptr;
  CustomColors buttonColor;
  Gradient* buttonBGColor = nullptr;
  /// Shown exactly while the stage is selected.
  Shadow* outline = nullptr;
  /// The stage's stars, coloured in order by CheckStars.
  std::vector<Image*> stars;

  void Awake() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Writes the title from the record's id and styles the button.
  void Init();
  /// Styles the button from its record's status and selection.
  void Stylize();
  /// Colours one star per earned flag, never more stars than the button has.
  void CheckStars();

  /// The first button control on the template or below it.
  Button* FindButton();
  /// Makes `onClick` the button's click action. Attaching again keeps the first action, so a reset
  /// of the progress never stacks a second one.
  void AttachClick(std::function<void()> onClick);
  bool clickAttached() const { return clickId_ != 0; }

 private:
  void ShowMarks(bool complete);

  Button* button_ = nullptr;
  ListenerId clickId_ = 0;
};

}  // namespace sl
