/*
 * Decides whether a button reacts, and derives its click result and tint from that one answer.
 * Nothing is cached, so a change to a group above shows at the next call.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace sl {

bool Button::IsInteractable() const {
  if (!interactable) return false;
  // A disabled group is skipped entirely, its `ignoreParentGroups` included. A group's own switch
  // is tested before the walk stops there.
  for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

bool Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

ButtonVisual Button::visualState() const {
  if (!IsInteractable()) return ButtonVisual::Disabled;
  return pressed_ ? ButtonVisual::Pressed : ButtonVisual::Normal;
}

Color Button::tint() const {
  switch (visualState()) {
    case ButtonVisual::Pressed:
      return pressedColor;
    case ButtonVisual::Disabled:
      return disabledColor;
    case ButtonVisual::Normal:
      break;
  }
  return normalColor;
}

}  // namespace sl
