/*
 * Links the widget into its rect before the subclass start-up runs.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace sl {

void UiBehaviour::Awake() {
  if (UiRect* rect = GetComponent<UiRect>()) rect->Link(*this);
  UiAwake();
}

}  // namespace sl
