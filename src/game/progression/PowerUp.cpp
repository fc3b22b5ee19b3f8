#include "game/progression/PowerUp.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/PoolingManager.h"
#include "game/progression/PowerUpController.h"

namespace sl {

void PowerUp::Init(PowerUpController* controller) {
  pwrController = controller;
  icon = gameObject().GetComponentInChildren<WorldSprite>(true);
}

void PowerUp::Update() {
  // Created without rotation, so backward is down the track towards the tank.
  transform().Translate(transform().forward() * (-kSpeed * time().deltaTime()));
}

void PowerUp::OnTriggerEnter(Collider& other) {
  const GameManager* gm = GameManager::instance;
  if (!gm || gm->currentState != GameState::INGAME) return;
  if (!other.gameObject().CompareTag("Player")) return;

  SoundManager* sound = SoundManager::instance;
  if (sound && sound->power_up) {
    // The effects level is 0 to 10 in the preference file; a hand-edited value stays in range.
    const int level = std::clamp(
        scene().prefs().GetInt(SoundManager::kSfxVolumePref, SoundManager::kDefaultVolumeLevel), 0, 10);
    const Camera* cam = Camera::main();
    scene().audio().PlayClipAtPoint(sound->power_up, cam ? cam->transform().position() : Vec3{},
                                    static_cast<float>(level) / 10.0f);
  }
  if (pwrController) pwrController->AddPowerUpToPlayer(*this);
  RemoveHimself();
  // The start sounds play even when the grant was ignored (triple or homing running).
  if (sound && type == PowerUpType::FLAMETHROWER) sound->PlaySFX(sound->flamethrowerStart);
  if (sound && type == PowerUpType::LASER) sound->PlaySFX(sound->laserStart);
}

void PowerUp::RemoveHimself() {
  if (pwrController) {
    auto& list = pwrController->pwrUpsList;
    list.erase(std::remove(list.begin(), list.end(), &gameObject()), list.end());
  } else {
    Log::Error("Problem on find himself and remove from the list");
  }
  // Pickups come from the pool; one made any other way is destroyed at the end of the frame.
  PoolingManager* pool = PoolingManager::instance;
  const Prefab* prefab = gameObject().prefab();
  if (pool && prefab && pool->CopyCount(prefab) > 0)
    pool->ReturnObject(&gameObject(), 0);
  else if (!gameObject().destroyPending())
    scene().Destroy(gameObject());
}

}  // namespace sl
