/*
 * Moves the flag along the track and turns the tank's touch into a won stage. Start looks up the
 * two partners, Update carries the movement, and OnTriggerEnter takes the win and starts the
 * EndTransition routine, which waits before it has the StageProgressManager score the run.
 */
#include "game/stages/EndFlag.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/SpecialFX.h"
#include "game/progression/ComboHandler.h"
#include "game/stages/StageProgressManager.h"

namespace sl {

EndFlag* EndFlag::instance = nullptr;

void EndFlag::Awake() {
  // A flag registered earlier that is still in play keeps its place; this copy goes at once.
  if (instance && instance != this && !instance->destroyPending()) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
}

void EndFlag::OnDestroy() { ReleaseInstance(instance, *this); }

void EndFlag::Start() {
  stageProgressManager = StageProgressManager::instance;
  if (SceneObject* tank = scene().FindWithTag("Player")) player = tank->GetComponent<PlayerMovement>();
}

void EndFlag::Update() {
  transform().Translate(Vec3{0, 0, -1} * (kSpeed * time().deltaTime()));
  // In the 1 second of kEndDelay a crossed flag travels 15 units, more than the 10 of
  // kPassedDistance; without the crossed_ test it could destroy itself before EndTransition calls
  // EndStage.
  if (!crossed_ && player && transform().position().z < player->transform().position().z - kPassedDistance)
    scene().Destroy(gameObject());
}

void EndFlag::OnTriggerEnter(Collider& other) {
  if (crossed_ || !other.gameObject().CompareTag("Player")) return;
  GameManager* gm = GameManager::instance;
  if (!gm || gm->currentState != GameState::INGAME) return;
  if (player && player->died) return;
  crossed_ = true;

  if (ComboHandler* m = Need(ComboHandler::instance, "EndFlag", "a ComboHandler")) m->CancelCombo();
  if (SoundManager* sound = SoundManager::instance) sound->PlaySFX(sound->victory);
  // Leaving INGAME stops the stage clock at once, and the win screen's SkipPresentation and
  // DoubleExp act only in WIN.
  gm->currentState = GameState::WIN;
  if (stageProgressManager) stageProgressManager->SetPauseInteractable(false);
  if (player) {
    player->ResetBullets();
    player->vulnerable = false;
    SpecialFX::TankExit(player->transform());
    player->exited = true;
  }
  StartRoutine(EndTransition());
}

Routine EndFlag::EndTransition() {
  co_await Seconds(kEndDelay);
  if (stageProgressManager) stageProgressManager->EndStage();
  scene().Destroy(gameObject());
}

}  // namespace sl
