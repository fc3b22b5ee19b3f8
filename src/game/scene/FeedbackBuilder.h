#pragma once
// The hit feedback over the whole interface (the red vignette and the destruction flash) and the
// HUD's shield counter at the bottom centre, under the tank.
#include "game/scene/SceneParts.h"

namespace sl {

void BuildFeedback(SceneParts& parts);

}  // namespace sl
