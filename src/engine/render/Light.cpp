/*
 * Lists the light in its scene's RenderWorld between OnEnable and OnDisable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace sl {

void Light::OnEnable() { scene().render().Add(*this); }
void Light::OnDisable() { scene().render().Remove(*this); }

}  // namespace sl
