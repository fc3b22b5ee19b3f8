/*
 * Walks the controls in list order and clicks the first one of the action whose object exists, is
 * active and takes the click.
 */
#include "platform/sdl/KeyControls.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Ui.h"

namespace sl::sdl {

bool PressKeyControl(Scene& scene, KeyAction action, std::span<const KeyControl> controls) {
  for (const KeyControl& c : controls) {
    if (c.action != action) continue;
    SceneObject* o = scene.FindByName(c.objectName);
    if (o && o->activeInHierarchy() && scene.ui().ClickButton(*o)) return true;
  }
  return false;
}

}  // namespace sl::sdl
