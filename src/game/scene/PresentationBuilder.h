#pragma once
// The looks that run by themselves: the main camera's breathing, the finish beacon's flickering red
// light over the far end of the track, and the start light's blue flicker in the first seconds.
#include "game/scene/SceneParts.h"

namespace sl {

struct PerlinNoiseData;

/// The breathing's data asset: a slow turn of a fraction of a degree about each axis.
const PerlinNoiseData& CameraBreathData();

void BuildPresentationEffects(SceneParts& parts);

}  // namespace sl
