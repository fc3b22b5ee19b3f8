/*
 * Advances two separate clocks while the state is INGAME: one drops pickups from the pool, the
 * other ends the power in force. A dropped pickup is listed here and given a pointer back to this
 * controller, through which its trigger later calls AddPowerUpToPlayer. A grant writes the tank's
 * flags directly and restarts the use clock. Expiry, RemoveAll and any state other than INGAME or
 * PAUSED clear the flags again.
 */
#include "game/progression/PowerUpController.h"

#include <algorithm>

#include "engine/render/WorldSprite.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "game/core/GameManager.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/SpecialFX.h"
#include "game/progression/PowerUp.h"
#include "game/progression/PowerUpKinds.h"

namespace sl {
namespace {

constexpr const char* kWho = "PowerUpController";

/// The one flag of `type` set on the tank, the others cleared.
void SetPower(PlayerMovement& t, PowerUpType type) {
  // Every row is written, not just the new one, which keeps at most one flag set: granting LASER
  // while FAST runs sets isLaser and clears isFastBullet in the same pass.
  for (const PowerUpKind& kind : kPowerUpKinds) t.*kind.flag = kind.type == type;
}

}  // namespace

void PowerUpController::Start() {
  if (SceneObject* tank = scene().FindWithTag("Player")) player = tank->GetComponent<PlayerMovement>();
  ShowBar(false);
  SetShown(jumpButton, false);
}

void PowerUpController::CheckWiring(WiringProblems& problems) const {
  problems.Require(powerUPbar, "powerUPbar");
  problems.Require(fillBar, "fillBar");
  problems.Require(powerUpIconHolder, "powerUpIconHolder");
  problems.Require(powerUpIcon, "powerUpIcon");
  problems.Require(jumpButton, "jumpButton");
  if (powerUpPrefabs.empty()) problems.Add("powerUpPrefabs is empty");
  if (spawnPoints.empty()) problems.Add("spawnPoints is empty");
}

void PowerUpController::ShowBar(bool shown) {
  SetShown(powerUPbar, shown);
  SetShown(powerUpIconHolder, shown);
}

void PowerUpController::Update() {
  const GameManager* gm = Need(GameManager::instance, kWho, "the game manager");
  if (!gm) return;
  const GameState state = gm->currentState;
  if (state == GameState::INGAME) {
    const float dt = time().deltaTime();
    // The boost doubles the clock's step and leaves the interval alone: with spawnInterval 20 a
    // drop comes about every 10 s, and time already counted is kept when the boost starts or
    // stops.
    timer += gm->dropPlusActive ? dt * 2 : dt;
    if (timer >= spawnInterval) {
      // Set to zero rather than reduced by the interval, so one long frame drops a single pickup
      // and its overshoot is not carried over.
      timer = 0;
      DropPowerUp();
    }
    if (startUse) {
      timerUse += dt;
      // At timerUse 2.5 the fill is 1 - 0.25 = 0.75. The clamp matters on the last frame, when
      // timerUse can pass 10 and the result would be negative.
      if (fillBar) fillBar->fillAmount = std::clamp(1 - timerUse / kPowerSeconds, 0.0f, 1.0f);
      // Rolling or jumping hides the bar without pausing it.
      ShowBar(!(player && (player->rolling || player->jumping || player->died)));
      if (timerUse >= kPowerSeconds) {
        CancelAll();
        ShowBar(false);
        SpecialFX::ZoomOut();
        timerUse = 0;
        startUse = false;
      }
    }
    // Read after the expiry above, so the frame that ends a jump power also hides its control.
    SetShown(jumpButton, player && player->isJump);
  } else if (state != GameState::PAUSED) {
    CancelAll();
  }
  if (state == GameState::WIN) ShowBar(false);
}

void PowerUpController::DropPowerUp() {
  if (powerUpPrefabs.empty() || spawnPoints.empty()) {
    Needed(nullptr, kWho, powerUpPrefabs.empty() ? "pickup templates to drop" : "spawn points to drop at");
    return;
  }
  Random& random = scene().random();
  const auto prefab =
      powerUpPrefabs[static_cast<size_t>(random.Range(0, static_cast<int>(powerUpPrefabs.size())))];
  SceneObject* point =
      spawnPoints[static_cast<size_t>(random.Range(0, static_cast<int>(spawnPoints.size())))];
  PoolingManager* pool = Need(PoolingManager::instance, kWho, "the pool to drop pickups from");
  if (!pool || !point) return;
  SceneObject* copy = pool->UseObject(prefab, point->transform().position(), Quat::Identity());
  if (!copy) return;
  PowerUp* pickup = copy->GetComponent<PowerUp>();
  if (!Needed(pickup, kWho, "a PowerUp on every pickup template")) {
    // The copy is not in pwrUpsList yet, so RemoveAll could not find it later; it has to go back
    // to the pool here.
    pool->ReturnObject(copy, 0);
    return;
  }
  pwrUpsList.push_back(copy);
  pickup->Init(this);
}

void PowerUpController::AddPowerUpToPlayer(PowerUp& pwrUp) {
  if (!Needed(player, kWho, "the tank to grant powers to")) return;
  if (!Needed(pwrUp.icon, kWho, "an icon on every pickup")) return;
  // This return comes before any write, so the running power, its bar and timerUse stay as they
  // are. The pickup itself is still removed, by PowerUp::OnTriggerEnter.
  if (player->isTripleBullet || player->isFollow) return;
  SetPower(*player, pwrUp.type);
  ShowBar(true);
  if (powerUpIcon) powerUpIcon->sprite = pwrUp.icon->sprite;
  if (fillBar) fillBar->fillAmount = 1;
  timerUse = 0;
  startUse = true;
}

void PowerUpController::CancelAll() {
  if (!player) return;
  for (const PowerUpKind& kind : kPowerUpKinds) player->*kind.flag = false;
}

void PowerUpController::RemoveAll() {
  CancelAll();
  while (!pwrUpsList.empty()) {
    SceneObject* o = pwrUpsList.back();
    // Popped before RemoveHimself, which erases the pickup from this same list. The list therefore
    // shrinks on each turn, and the loop ends even with a null entry or an object that has no
    // PowerUp.
    pwrUpsList.pop_back();
    if (PowerUp* p = o ? o->GetComponent<PowerUp>() : nullptr) p->RemoveHimself();
  }
}

}  // namespace sl
