#pragma once
// audio/KillsOnlyToggle.h: the lighter vibration setting beside the vibration switch: while it is
// on, only destroyed blocks vibrate, not every shot. Stored as "vibrationKillsOnly" (1 on; absent or
// any other value off), so a preferences file from before it reads as every vibration. It can be
// pressed only while vibration is on, and shows the selected fill with its check mark while set.
// Built by scene/screens/OptionsScreen.cpp; uses OnEnable and Update.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

class Button;
class Image;
class Prefs;
class SceneObject;
class TextLabel;

class KillsOnlyToggle : public Component {
 public:
  static constexpr const char* kPref = "vibrationKillsOnly";

  Button* button = nullptr;
  Image* fill = nullptr;
  TextLabel* caption = nullptr;
  /// Shown while the setting is on.
  SceneObject* check = nullptr;
  Color normalFill, currentFill, normalText, currentText;

  /// Whether the stored setting is on.
  static bool Stored(const Prefs& prefs);

  void OnEnable() override;
  void Update() override { Refresh(); }
  /// The button's press: flips the setting, applies it to the game manager and stores it.
  void Toggle();
  void CheckWiring(WiringProblems& p) const override;

 private:
  void Refresh();
};

}  // namespace sl
