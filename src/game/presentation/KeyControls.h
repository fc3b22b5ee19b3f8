#pragma once
// presentation/KeyControls.h: the keyboard's stand-ins for touch and for the on-screen controls.
// Built by scene/InterfaceBuilder.cpp; uses Update only.
//
// It reads the engine's key state each frame, so a key from the window and a key from a script
// (`key NAME`) meet the same mapping:
// - Left/Right or A/D, only in play: a tap in the middle of that half of the screen, as a finger
//   would make it; Shift+Left/Right a swipe (a roll) from the middle column. The tank reads them
//   as it reads touch; they are injected as the next frame's input, and never sent where the
//   interface lies (the get-ready and tutorial overlays, the pause card), so keys press no button.
// - Space presses the jump control while it is shown.
// - Escape closes the open overlay, else resumes or pauses a stage, else presses the Back button of
//   the screen shown: the first of kEscapeControls that a tap would press.
// - Q, E and R are the stage developer keys; they count only while `devKeys` is on (the program's
//   --dev switch). The stage select reads them through DevKeyDown.
// F11 (fullscreen) belongs to the window and is not here.
#include <span>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace sl {

class Scene;

/// Tried in order; the first that is shown, uncovered and interactable gets the press. An open
/// overlay covers the controls beneath it, and the pause card covers the pause button.
inline constexpr const char* kEscapeControls[] = {
    "options_buttonClose",
    "inventory_buttonClose",
    "color_buttonClose",
    "pause_buttonResume",
    "hud_buttonPause",
    "ss_buttonBack",
    "shop_buttonBack",
    "attack_skillTreeBackButton",
    "defense_skillTreeBackButton",
    "mainSkillTreeBackButton",
};
/// Shown by the power-up controller while the jump power is in force.
inline constexpr const char* kJumpControl = "hud_buttonJump";

class KeyControls : public Component {
 public:
  static KeyControls* instance;
  /// The finger id of the touches that keys make up.
  static constexpr int kKeyFinger = 1001;

  /// The stage developer keys Q, E and R count (off by default; --dev turns them on).
  bool devKeys = false;

  /// What the last key did, for the state report: "laneLeft", "laneRight", "rollLeft",
  /// "rollRight", a control's name, or "none" (a key that had nothing to do).
  const std::string& lastAction() const { return lastAction_; }

  /// A developer key (Q, E or R) went down in this frame and the developer keys are on.
  static bool DevKeyDown(Scene& scene, Key key);

  /// Presses the first of `names` that a tap would press now; returns the name, or null.
  static const char* PressFirst(Scene& scene, std::span<const char* const> names);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Lane(float direction, bool roll);

  std::string lastAction_ = "none";
};

}  // namespace sl
