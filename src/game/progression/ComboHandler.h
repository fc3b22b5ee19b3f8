#pragma once
// progression/ComboHandler.h: the combo counter. Every player bullet that meets a block adds a hit;
// no hit for 1.25 s of game time, or a roll, jump, hit, the finish or the way back to the menu ends
// the combo. The best combo ever is the "combo" preference. One per scene (the component created
// last is the instance); built by scene/InterfaceBuilder.cpp, its panel and colours by
// scene/screens/HudScreen.cpp. Hooks: Awake, Update, OnDestroy. Report: progression/ComboReport.cpp.
//
// One timing routine at a time: a cancel stops the running one, so a combo restarted right after
// a roll gets the full 1.25 s between hits instead of being timed twice on the shared timer.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class Animator;
class SceneObject;
class TextLabel;

class ComboHandler : public Component {
 public:
  static constexpr const char* kComboPref = "combo";
  /// Game seconds without a hit that end a combo.
  static constexpr float kComboSeconds = 1.25f;
  /// The trigger the pulse sets on `anim`, for a clip that plays beside the font and colour change.
  static constexpr const char* kPulseTrigger = "Pulse";
  static constexpr float kPulseFontSize = 120;
  static constexpr float kRestFontSize = 100;

  /// The combo counter created last.
  static ComboHandler* instance;

  /// Shown while a combo runs (editor).
  SceneObject* comboPanel = nullptr;
  /// Shows "x" and the count (editor).
  TextLabel* comboText = nullptr;
  /// The panel's animation controller (editor); the pulse sets its "Pulse" trigger.
  Animator* anim = nullptr;
  /// Colours of the count ranges 0-24, 25-49, 50-74, 75-114, 115 and above (editor); with fewer,
  /// the higher ranges take the last.
  std::vector<Color> comboColors;
  /// Second half of a pulse and its white flash, game seconds.
  float interval = 0.2f;
  float flash = 0.1f;
  /// Game seconds since the last hit.
  float comboTimer = 0;
  /// The current count.
  int32_t combo = 0;
  /// The panel's local position at creation: the centre of the jitter.
  Vec3 startPos{};
  /// A pulse is running.
  bool pulsing = false;

  /// Becomes the instance, writes "combo" = 0 when absent, hides the panel, records startPos.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Counts one hit: starts a combo when none runs, jitters the panel, resets the timer.
  void AddHit();
  /// Ends the running combo at once: hides the panel, count 0. Harmless with no combo running.
  void CancelCombo();
  /// The best combo: the "combo" preference, or, when absent, the current count (then stored).
  int32_t GetMaxCombo();

  /// The colour index of a count (0..4).
  static int ColorIndex(int32_t count);

  void UpdateComboText();
  void SetComboColor();

 private:
  Routine ComboTimer();
  Routine Pulse();

  RoutineHandle timerRoutine_;
};

}  // namespace sl
