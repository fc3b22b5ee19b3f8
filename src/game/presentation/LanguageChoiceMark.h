#pragma once
// presentation/LanguageChoiceMark.h: on one language button of the options, shows whether that
// language is the current one (the "language" preference; English when none is stored): the
// current button takes the selected fill with dark text and shows its check mark. Built by
// scene/screens/OptionsScreen.cpp; uses OnEnable and Update.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

class Image;
class TextLabel;
class SceneObject;

class LanguageChoiceMark : public Component {
 public:
  /// The language file this button chooses.
  std::string file;
  Image* fill = nullptr;
  TextLabel* caption = nullptr;
  /// Shown on the current language's button only.
  SceneObject* check = nullptr;
  Color normalFill, currentFill, normalText, currentText;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  /// This button's language is the current one.
  bool IsCurrent();
  void CheckWiring(WiringProblems& p) const override;

 private:
  void Refresh();
};

}  // namespace sl
