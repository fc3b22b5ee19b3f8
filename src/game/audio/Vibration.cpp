/*
 * Passes a vibration request to the current scene's device and does nothing without a scene.
 */
#include "game/audio/Vibration.h"

#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"

namespace sl {

void Vibration::Vibrate(long milliseconds) {
  if (Scene* scene = Scene::Current()) scene->device().Vibrate(static_cast<int>(milliseconds));
}

}  // namespace sl
