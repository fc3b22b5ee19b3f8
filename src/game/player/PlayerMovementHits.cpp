// The tank's hits, shield, blink and death.
#include <cmath>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBlock.h"
#include "game/player/BallMove.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/SpecialFX.h"
#include "game/presentation/UIManager.h"
#include "game/progression/ComboHandler.h"
#include "game/stages/StageProgressManager.h"

namespace sl {

bool PlayerMovement::ContactsCount() const {
  // Only in play, and not while the get-ready overlay waits for its tap: a shot in the win frame
  // costs no star, a continued tank does not die before the player is ready.
  if (!InPlay()) return false;
  const UIManager* ui = UIManager::instance;
  return !(ui && ui->getReadyPanel && ui->getReadyPanel->activeInHierarchy());
}

void PlayerMovement::OnTriggerEnter(Collider& other) {
  SceneObject& o = other.gameObject();
  const bool isBlock = o.CompareTag("block");
  if (!isBlock) {
    const BallMove* shot = o.CompareTag("bullet") ? o.GetComponent<BallMove>() : nullptr;
    if (!shot || shot->bulletOwner != BulletOwner::ENEMY) return;
  }
  if (!ContactsCount()) return;
  EnemyBlock* block = isBlock ? o.GetComponent<EnemyBlock>() : nullptr;
  if (isBlock && rolling) {
    if (block) block->DamageSequence(1);
    return;
  }
  StartRoutine(SlowTime());
  if (ComboHandler* m = Need(ComboHandler::instance, "PlayerMovement", "a ComboHandler")) m->CancelCombo();
  if (StageProgressManager* m =
          Need(StageProgressManager::instance, "PlayerMovement", "a StageProgressManager"))
    ++m->myDamage;
  if (!vulnerable) return;

  SpecialFX::Shake();
  if (rb) SpecialFX::Spin(*rb);
  const Vec3 p = transform().position();
  transform().SetPosition({std::nearbyint(p.x), p.y, p.z});

  if (shield && shieldValue > 0) {
    shieldValue -= 1;
    if (shieldValue != 0) {
      StartHitBlink();
    } else {
      if (SoundManager::instance)  // optional: a scene without a sound manager plays silent
        SoundManager::instance->PlaySFX(SoundManager::instance->shieldDown);
      if (shieldExplosion) shieldExplosion->Play();
      StartHitBlink();
      if (GameManager* m = Need(GameManager::instance, "PlayerMovement", "a GameManager"))
        m->ShieldCooldown();
    }
    return;
  }
  life -= 1;
  if (life > 0 || died) return;
  if (block) block->Die();
  died = true;
  TurnOnDeath(true);
  if (FlowManager* m = Need(FlowManager::instance, "PlayerMovement", "a FlowManager")) m->Die();
}

void PlayerMovement::TurnOnDeath(bool dead) {
  SetShown(rollLight, !dead);
  SetShown(model, !dead);
  SetShown(smoke, !dead);
  if (dead) {
    if (explosionFx) explosionFx->Play();
    HidePowerBeams();
  }
}

void PlayerMovement::InvencibleFrames() { StartHitBlink(); }

void PlayerMovement::StartHitBlink() { hitBlink_ = StartRoutine(Blink(false, ++hitBlinkSerial_)); }

bool PlayerMovement::HitBlinkRunning() const { return scene().routines().IsRunning(hitBlink_); }

Routine PlayerMovement::Blink(bool keepVolume, int hitBlink) {
  const bool finishOut = GameManager::instance && GameManager::instance->playerCanFinishTheStage;
  if (!finishOut && !keepVolume && boxTrigger) boxTrigger->SetEnabled(false);
  vulnerable = false;
  flicking = true;
  co_await Seconds(flickTimeWait);
  // A blink that ends while a later hit blink runs (a roll's from before a death, under the
  // continue's) leaves the tank to that one: it would open a tank the later blink still covers.
  if (hitBlink != hitBlinkSerial_ && HitBlinkRunning()) co_return;
  // A rolling tank stays out of reach whichever ends first; the roll's end gives it back.
  if (!rolling) vulnerable = true;
  if (boxTrigger) boxTrigger->SetEnabled(true);
  flicking = false;
}

Routine PlayerMovement::SlowTime() {
  scene().time().SetTimeScale(kHitTimeScale);
  // Waits in real time: one scaled second at 0.4 would last 2.5 s.
  co_await RealSeconds(1);
  // Only the slow motion this hit set goes back to normal; a pause meanwhile is kept.
  if (time().timeScale() == kHitTimeScale) scene().time().SetTimeScale(1);
}

}  // namespace sl
