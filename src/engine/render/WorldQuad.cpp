/*
 * Builds a world rectangle from a transform, a size and, if asked, the camera's axes.
 */
#include "engine/render/WorldQuad.h"

#include "engine/scene/Transform.h"

namespace sl {

WorldQuad WorldQuad::Place(const Transform& t, Vec2 size, bool faceCamera, Vec3 cameraRight, Vec3 cameraUp) {
  // The object's scale applies even when its rotation is ignored.
  Vec3 scale = t.lossyScale();
  Vec3 right = faceCamera ? cameraRight : t.right();
  Vec3 up = faceCamera ? cameraUp : t.up();
  return {t.position(), right * (size.x * scale.x), up * (size.y * scale.y)};
}

}  // namespace sl
