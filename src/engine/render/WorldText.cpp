/*
 * Lists the text in its scene's RenderWorld between OnEnable and OnDisable.
 */
#include "engine/render/WorldText.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace sl {

void WorldText::OnEnable() { scene().render().Add(*this); }
void WorldText::OnDisable() { scene().render().Remove(*this); }

}  // namespace sl
