#pragma once
// The fade triggers of one animated interface element. The element fades in by its own animation
// when shown; the screen manager and the shop tell it to fade out before their panel changes.
#include "engine/scene/Component.h"

namespace sl {

class Animator;

class AnimatedUI : public Component {
 public:
  /// The element's animation controller, taken from its own scene object at creation.
  Animator* animatorUI = nullptr;

  void Awake() override;
  /// Sets the "fade-in" trigger (no game operation calls it; kept for scene wiring).
  void FadeInAnimation();
  /// Sets the "fade-out" trigger.
  void FadeOutAnimation();
};

}  // namespace sl
