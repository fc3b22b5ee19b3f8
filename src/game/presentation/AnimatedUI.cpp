/*
 * Passes fade requests to the Animator on the same scene object; without one, both calls do
 * nothing.
 */
#include "game/presentation/AnimatedUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"

namespace sl {

void AnimatedUI::Awake() { animatorUI = GetComponent<Animator>(); }

void AnimatedUI::FadeInAnimation() {
  if (animatorUI) animatorUI->SetTrigger("fade-in");
}

void AnimatedUI::FadeOutAnimation() {
  if (animatorUI) animatorUI->SetTrigger("fade-out");
}

}  // namespace sl
