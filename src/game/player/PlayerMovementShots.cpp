// The tank's weapon: the shot timer, the weapon in force and the give-back of bullets.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/core/GameManager.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/BallMove.h"
#include "game/player/PlayerMovement.h"

namespace sl {

// A beam goes off in the first step after its flag drops, but comes on only with a due shot
// further down.
void PlayerMovement::HandleShots() {
  if (!isFlamethrower && flamethrower && flamethrower->activeSelf()) flamethrower->SetActive(false);
  if (!isLaser && laser && laser->activeSelf()) laser->SetActive(false);

  // The pace is chosen apart from the bullet: with isTripleBullet and isFastBullet both set,
  // triple shots leave at the fast pace. At a delay of 1, a shot falls due after about 0.53 s
  // normally, 0.14 s fast and 1.25 s explosive.
  const float pace = isFastBullet ? 7.0f : isExplosive ? 0.8f : 1.9f;
  timerShot += time().deltaTime() * pace;
  if (timerShot < delayBetweenShots || died) return;

  SoundManager* sound = SoundManager::instance;
  if (sound && sound->shoot)
    if (Camera* cam = Camera::main())
      scene().audio().PlayClipAtPoint(sound->shoot, cam->transform().position(), sound->GetSoundVolume());
  if (muzzleFlash) muzzleFlash->Play();
  // Time beyond the delay is dropped, so a long frame gives one shot and not a burst.
  timerShot = 0;
  if (GameManager* m = Need(GameManager::instance, "PlayerMovement", "a GameManager");
      m && m->vibration && !m->vibrationKillsOnly)
    Vibration::Vibrate(30);

  const Prefab* kind = nullptr;
  // The first flag set wins, so the order of these tests ranks the weapons when several power-ups
  // overlap.
  if (isTripleBullet) {
    kind = tripleBullet;
  } else if (isFollow) {
    kind = followBullet;
  } else if (isFlamethrower) {
    if (flamethrower && !flamethrower->activeSelf()) flamethrower->SetActive(true);
    if (powerUpAudioSource && !powerUpAudioSource->isPlaying() && sound && sound->flamethrowerMiddle)
      powerUpAudioSource->PlayOneShot(sound->flamethrowerMiddle);
  } else if (isLaser) {
    if (laser && !laser->activeSelf()) laser->SetActive(true);
    if (powerUpAudioSource && !powerUpAudioSource->isPlaying() && sound && sound->laserStart)
      powerUpAudioSource->PlayOneShot(sound->laserStart);
  } else if (isFastBullet) {
    kind = fastBullet;
  } else if (isExplosive) {
    kind = explosiveBullet;
  } else {
    kind = standardBullet;
  }
  if (!isLaser && !isFlamethrower && powerUpAudioSource && powerUpAudioSource->isPlaying())
    powerUpAudioSource->Stop();

  PoolingManager* pool = PoolingManager::instance;
  // The flame and the beam leave kind null and end here, after the shot sound, flash and vibration
  // have already run.
  if (!kind || !pool) return;
  const Vec3 muzzle = spawnPoint ? spawnPoint->transform().position() : transform().position();
  if (SceneObject* bullet = pool->UseObject(kind, muzzle, Quat{})) pool->ReturnObject(bullet, 5);
}

void PlayerMovement::ResetBullets() {
  for (SceneObject* o : scene().FindObjectsWithTag("bullet")) {
    // Tested inside the loop because giving back one child of a triple shot returns the whole
    // shot, and its siblings may come later in this list.
    if (!o->activeInHierarchy()) continue;
    if (auto* b = o->GetComponent<BallMove>()) b->ResetBulletToPool();
  }
}

}  // namespace sl
