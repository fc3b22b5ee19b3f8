/*
 * Places a sprite's rectangle through WorldQuad::Place, the same way as a world bar, and lists the
 * sprite while enabled.
 */
#include "engine/render/WorldSprite.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace sl {

WorldQuad WorldSprite::Quad(Vec3 cameraRight, Vec3 cameraUp) const {
  return WorldQuad::Place(transform(), size, faceCamera, cameraRight, cameraUp);
}

void WorldSprite::OnEnable() { scene().render().Add(*this); }
void WorldSprite::OnDisable() { scene().render().Remove(*this); }

}  // namespace sl
