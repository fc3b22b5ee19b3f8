/*
 * Waits in one routine, frame by frame, until the localisation manager exists and reports ready;
 * then clears that ready flag, sets up the menu and has the stage buttons created, in that order.
 */
#include "game/localisation/StartupManager.h"

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "game/localisation/LocalizationManager.h"
#include "game/presentation/UIManager.h"
#include "game/stages/StageSelectManager.h"

namespace sl {

void StartupManager::Start() { StartRoutine(StartupRoutine()); }

Routine StartupManager::StartupRoutine() {
  while (!LocalizationManager::instance || !LocalizationManager::instance->GetIsReady()) co_await NextFrame();
  LocalizationManager::instance->SetIsReady(false);
  if (UIManager* m = Need(UIManager::instance, "StartupManager", "a UIManager")) m->MenuUISetup();
  if (auto* stages = scene().FindObjectOfType<StageSelectManager>()) stages->CreateButtons();
}

}  // namespace sl
