#pragma once
// A clickable element. The UiEventSystem presses it when the primary pointer goes down over it and
// clicks it when the pointer comes up over it again; code and tests may click it directly.
#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace sl {

enum class ButtonVisual { Normal, Pressed, Disabled };

class Button : public UiBehaviour {
 public:
  Button() : UiBehaviour(UiPart::Button) {}

  /// A button that is not interactable still catches pointer hits but never clicks.
  bool interactable = true;
  UiEvent onClick;
  // Tints multiplied onto the graphic of the button's own object, by visual state.
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Interactable, and no CanvasGroup above it (or on it) switches interaction off.
  bool IsInteractable() const;
  /// Runs the click listeners when the button is shown, enabled and interactable; returns
  /// whether it clicked.
  bool Click();
  ButtonVisual visualState() const;
  Color tint() const;
  bool pressed() const { return pressed_; }

  void OnDisable() override { pressed_ = false; }

 private:
  friend class UiEventSystem;
  bool pressed_ = false;
};

}  // namespace sl
