/*
 * Gives its object the main camera's orientation, so it stands parallel to the view; with no main
 * camera it keeps its rotation.
 */
#include "game/presentation/FaceCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace sl {

void FaceCamera::LateUpdate() {
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Transform& c = cam->transform();
  // The target is offset from the object itself, so its place on the screen does not tilt it.
  transform().LookAt(transform().position() + c.forward(), c.up());
}

}  // namespace sl
