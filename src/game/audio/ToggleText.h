#pragma once
// audio/ToggleText.h: the vibration switch, a text button that flips between the localised words for
// on and off and sets the game manager's vibration flag. Each time it becomes active it reads the
// stored "vibration" (writing 0 when absent) and shows its word on the button's label. The words
// follow a language chosen on the same panel. Built by scene/screens/OptionsScreen.cpp.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace sl {

class TextLabel;

class ToggleText : public Component {
 public:
  std::string currentValue;
  std::string otherValue;
  bool on = false;

  void OnEnable() override;
  void Update() override;

  /// The switch's press: shows the other word, flips `on`, sets the game manager's flag and stores it.
  void Toggle();

  /// The label the words show on (found on the switch when it becomes active).
  TextLabel* label() const { return label_; }

 private:
  /// Sets both words for the state `on` in the current language and shows the current one.
  void ShowWords();

  TextLabel* label_ = nullptr;
  uint64_t wordsGeneration_ = 0;
};

}  // namespace sl
