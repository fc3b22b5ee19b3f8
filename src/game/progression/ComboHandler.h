#pragma once
// The combo counter, as far as the screens call it: cancelling the running combo and reading the
// best combo. Counting hits, the timer and the pulse come with the combo work.
#include <cstdint>

#include "engine/scene/Component.h"

namespace sl {

class SceneObject;
class TextLabel;

class ComboHandler : public Component {
 public:
  static constexpr const char* kComboPref = "combo";

  /// The combo counter created last.
  static ComboHandler* instance;

  /// Shown while a combo runs.
  SceneObject* comboPanel = nullptr;
  /// Shows "x" and the count.
  TextLabel* comboText = nullptr;
  /// The current count.
  int32_t combo = 0;

  /// Becomes the instance and writes the "combo" preference with 0 when it is absent.
  void Awake() override;
  void OnDestroy() override;

  /// Ends the running combo at once: hides the panel, count 0. Harmless with no combo running.
  void CancelCombo();
  /// The best combo: the "combo" preference, or, when absent, the current count (then stored).
  int32_t GetMaxCombo();
};

}  // namespace sl
