#include "game/stages/StageProgressManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/SpecialFX.h"
#include "game/progression/PowerUpController.h"
#include "game/stages/StageObject.h"
#include "game/stages/StageSelectManager.h"

namespace sl {

StageProgressManager* StageProgressManager::instance = nullptr;

void StageProgressManager::Awake() { ClaimFirstInstance(instance, *this); }

void StageProgressManager::Start() {
  stageManager = scene().FindObjectOfType<StageSelectManager>();
  if (rain) rain->SetActive(false);
}

void StageProgressManager::OnDestroy() { ReleaseInstance(instance, *this); }

void StageProgressManager::CheckWiring(WiringProblems& problems) const {
  problems.Require(progressBar, "progressBar");
  problems.Require(titleTextEnterStage, "titleTextEnterStage");
}

float StageProgressManager::Progress() const {
  if (!currentStage || currentStage->durationInSeconds <= 0) return 0;
  return static_cast<float>(currentTimeProgress) / static_cast<float>(currentStage->durationInSeconds);
}

void StageProgressManager::RefreshBar() {
  if (progressBar) progressBar->fillAmount = Progress();
}

void StageProgressManager::StartToCount(StageObject* stage) {
  currentStage = stage;
  RefreshBar();
  beginToCount = true;
}

void StageProgressManager::Update() {
  if (!beginToCount) return;
  timer += time().deltaTime();
  if (timer < 1) return;
  // The part above one second is dropped: a tick takes at least one whole frame past the second.
  timer = 0;
  ++currentTimeProgress;
  RefreshBar();
  if (!currentStage) return;
  if (currentTimeProgress == currentStage->durationInSeconds || Progress() >= 1) {
    if (GameManager::instance) GameManager::instance->playerCanFinishTheStage = true;
  }
}

void StageProgressManager::SetGetReady() {
  if (auto* powerUps = scene().FindObjectOfType<PowerUpController>()) powerUps->RemoveAll();
  SceneObject* tankObject = scene().FindWithTag("Player");
  PlayerMovement* tank = tankObject ? tankObject->GetComponent<PlayerMovement>() : nullptr;
  if (tank) tank->ResetBullets();
  SpecialFX::ZoomOut();
  GameManager* gm = GameManager::instance;
  if (gm) gm->playerCanFinishTheStage = false;
  if (tank) {
    tank->TurnOnDeath(false);
    tank->ResetPosition();
  }
  if (gm && gm->playerBackFromDeath) {
    Log::Info("Back from death");
    gm->playerBackFromDeath = false;
  } else {
    currentTimeProgress = 0;
    timer = 0;
    RefreshBar();
    if (gm) gm->expLevel = 0;
  }
}

}  // namespace sl
