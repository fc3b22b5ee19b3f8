#include "game/stages/StageProgressManager.h"

#include "engine/scene/Singleton.h"

namespace sl {

StageProgressManager* StageProgressManager::instance = nullptr;

void StageProgressManager::Awake() { ClaimFirstInstance(instance, *this); }

void StageProgressManager::OnDestroy() { ReleaseInstance(instance, *this); }

// Placeholder: resetting the tank, the clock, the title and the missions comes with the stage run.
void StageProgressManager::SetGetReady() {}

}  // namespace sl
