#pragma once
// The on-screen controls that keys press for players without touch, by the object names the
// interface gives them. This is the one list of those names.
#include <span>

#include "platform/sdl/InputTranslator.h"

namespace sl {
class Scene;
}

namespace sl::sdl {

struct KeyControl {
  KeyAction action;
  const char* objectName;
};

/// Tried in order; the first control of the action that a tap would press gets the press. Escape
/// pauses through the in-game pause button and resumes through the pause card's resume button.
/// The jump control is shown by the power-up controller while the jump power is in force.
inline constexpr KeyControl kKeyControls[] = {
    {KeyAction::Jump, "hud_buttonJump"},
    {KeyAction::Pause, "pause_buttonResume"},
    {KeyAction::Pause, "hud_buttonPause"},
};

/// Presses the first shown, uncovered and interactable control of `action`, as a finger on it
/// would; returns whether one was pressed. Hidden controls are passed over without a warning.
bool PressKeyControl(Scene& scene, KeyAction action, std::span<const KeyControl> controls = kKeyControls);

}  // namespace sl::sdl
