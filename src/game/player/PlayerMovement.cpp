/*
 * Drives the tank frame by frame: Update aligns it to a lane, silences it outside play, and in
 * play reads touches, moves, fires and counts down the roll's cooldown. Longer actions run as
 * tweens and routines that hold a flag until they end: StepLane clears canMove until AllowMove,
 * Roll sets rolling until EndRoll, Jump sets jumping until ResetPosition. The roll light is also
 * the roll's ready state, so showing or hiding it changes whether Roll accepts a call. Code that
 * adds an action must respect these flags, since AlignPlayer would otherwise snap the tank back in
 * the middle of it.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Ui.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSaveData.h"
#include "game/enemies/PoolingManager.h"
#include "game/presentation/SpecialFX.h"
#include "game/progression/ComboHandler.h"

namespace sl {

namespace {

/// Profile numbers come from a file: NaN, infinities and negatives count as no skill.
float SkillValue(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

/// The nearest whole number, halves to the even neighbour.
float RoundEven(float v) { return std::nearbyint(v); }

}  // namespace

void PlayerMovement::Awake() { flickTimeWait = flickTime; }

void PlayerMovement::Start() {
  if (!rb) rb = GetComponent<PhysicsBody>();
  if (!boxTrigger) boxTrigger = GetComponent<BoxTrigger>();
  // AlignPlayer keeps the tank on this pose's z, and ResetPosition brings it back here.
  initialPosition = transform().position();
  TurnOnDeath(false);
  audioSource = GetComponent<AudioSource>();
  if (audioSource) audioSource->mute = true;
  SetShown(flamethrower, false);
  SetShown(laser, false);
  SetShown(rollLight, true);
  SetShown(levelUpText, false);
}

void PlayerMovement::CheckWiring(WiringProblems& p) const {
  p.Require(standardBullet, "standardBullet");
  p.Require(tripleBullet, "tripleBullet");
  p.Require(followBullet, "followBullet");
  p.Require(flamethrower, "flamethrower");
  p.Require(laser, "laser");
  p.Require(fastBullet, "fastBullet");
  p.Require(explosiveBullet, "explosiveBullet");
  p.Require(spawnPoint, "spawnPoint");
  p.Require(model, "model");
  p.Require(anim, "anim");
  p.Require(powerUpAudioSource, "powerUpAudioSource");
  p.Require(levelUpText, "levelUpText");
  p.Require(smoke, "smoke");
  p.Require(explosionFx, "explosionFx");
  p.Require(muzzleFlash, "muzzleFlash");
  p.Require(shieldExplosion, "shieldExplosion");
  p.Require(teleportEffect, "teleportEffect");
  p.Require(shieldField, "shieldField");
  p.Require(hologram, "hologram");
  p.Require(bulletExplosiveEffect, "bulletExplosiveEffect");
  p.Require(spinWind, "spinWind");
  p.Require(rollLight, "rollLight");
  p.Require(boxTrigger, "boxTrigger");
  // Asks for the component and not for rb, because Start looks the body up itself when rb is
  // unset.
  if (!GetComponent<PhysicsBody>()) p.Add("needs a PhysicsBody");
}

// rollSpeed is a number of frames, so a higher skill gives a shorter roll: level 0 gives 36, level
// 10 gives 26, level 35 and above gives 1.
void PlayerMovement::InitPlayerStats(const PlayerSaveData& data) {
  // A roll lasts at least one frame whatever the move-speed skill says.
  rollSpeed = std::max(1.0f, (35 - SkillValue(data.movespeed)) + 1);
  // One 0.1 s step per fire-rate level (rounded up), at most down to the 0.1 s floor.
  delayBetweenShots = 1;
  // The cap at 9 comes before the cast, so a huge profile value cannot overflow the int. Level 2.5
  // rounds up to 3 steps and leaves a delay of about 0.7.
  const float firerate = std::min(SkillValue(data.firerate), 9.0f);
  const int steps = static_cast<int>(std::ceil(firerate));
  for (int i = 0; i < steps; ++i) delayBetweenShots -= 0.1f;
  delayBetweenShots = std::max(delayBetweenShots, kMinShotDelay);
  life = 1;
  shield = data.shield;
  const float cure = SkillValue(data.cureshield);
  // One hit more than the skill level: at level 2 the shield starts at 3 and reaches 0 on the
  // third hit.
  shieldValue = cure + 1;
  pushback = SkillValue(data.pushback) * 20;
  infect = SkillValue(data.dps) * 2.5f;
  critical = SkillValue(data.critical) * 2.5f;
  pierce = SkillValue(data.pierce) * 2.5f;
  // Each level takes off 5 percent: level 4 gives 0.8, and from level 20 on the factor stays at 0
  // instead of turning negative.
  shieldRecoverReductionPercent = std::max(0.0f, (cure * -5 + 100) / 100);
}

bool PlayerMovement::InPlay() const {
  return GameManager::instance && GameManager::instance->currentState == GameState::INGAME;
}

void PlayerMovement::SetAnimBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

// Leaves the weapon flags alone, so HandleShots shows the chosen beam again with its next shot in
// play.
void PlayerMovement::HidePowerBeams() {
  SetShown(flamethrower, false);
  SetShown(laser, false);
  if (powerUpAudioSource && powerUpAudioSource->isPlaying()) powerUpAudioSource->Stop();
}

void PlayerMovement::Update() {
  AlignPlayer();
  // A roll starts a blink of its own and so sets flicking too; while rolling the animator's flag
  // is left as it was, so a roll alone does not turn it on.
  if (!flicking)
    SetAnimBool("flick", false);
  else if (!rolling)
    SetAnimBool("flick", true);

  if (!InPlay()) {
    if (audioSource) {
      audioSource->mute = true;
      if (audioSource->enabled()) audioSource->SetEnabled(false);
    }
    // Outside play the flame and the beam neither show nor burn blocks.
    HidePowerBeams();
    return;
  }
  if (audioSource) {
    if (audioSource->mute || !audioSource->enabled()) {
      audioSource->SetEnabled(true);
      audioSource->mute = false;
    }
    // Sound is optional: without a sound manager the engine keeps its own volume.
    if (SoundManager::instance) audioSource->volume = SoundManager::instance->GetSoundVolume();
  }
  SetShown(shieldField, shield && shieldValue > 0);
  // Must come before the lane step and the shots: a roll that starts here sets rolling at once, so
  // the same touch cannot also step the tank and no shot leaves in this frame.
  Swipe();
  const Vec3 p = transform().position();
  // Teleport rounds its target but does not hold it to the lanes; an x of 8 is brought back to 5
  // here.
  transform().SetPosition({Mathf::Clamp(p.x, kMinLaneX, kMaxLaneX), p.y, p.z});
  if (!rolling) {
    HandleMovement();
    HandleShots();
  }
  // EndRoll sets this flag, so the wait counts from the end of a roll, and showing the light is
  // what allows the next one.
  if (startRollCooldown) {
    rollTimer -= time().deltaTime();
    if (rollTimer <= 0) {
      rollTimer = kRollCooldown;
      startRollCooldown = false;
      SetShown(rollLight, true);
    }
  }
  // Repeated each frame, so a trigger volume that a hit blink switched off earlier comes back on
  // once the stage can be finished.
  if (GameManager* m = Need(GameManager::instance, "PlayerMovement", "a GameManager");
      m && m->playerCanFinishTheStage && boxTrigger)
    boxTrigger->SetEnabled(true);
}

void PlayerMovement::AlignPlayer() {
  if (!InPlay() || rolling || !canMove) return;
  const Vec3 p = transform().position();
  float x = RoundEven(p.x);
  transform().SetPosition({x, p.y, initialPosition.z});
  // Lanes lie on odd numbers, so an even x is between two of them and goes to the right one: 2.5
  // rounds to 2 and ends on 3. The clamp keeps 6 from becoming 7.
  if (std::fmod(x, 2.0f) == 0) {
    x = Mathf::Clamp(RoundEven(x + 1), kMinLaneX, kMaxLaneX);
    transform().SetPosition({x, p.y, initialPosition.z});
  }
}

void PlayerMovement::HandleMovement() {
  Input& in = input();
  if (isTeleport) {
    if (in.GetMouseButtonDown(Input::kPrimary)) StartRoutine(Teleport());
    return;
  }
  if (!in.GetMouseButtonDown(Input::kPrimary) || scene().ui().IsPointerOverUi()) return;
  // The half is a whole number, and a tap exactly on it moves nothing: on a screen 1081 wide that
  // is x = 540.
  const float h = static_cast<float>(in.screenWidth() / 2);
  const float x = in.mousePosition().x;
  if (x > h)
    StepLane(1);
  else if (x < h)
    StepLane(-1);
}

void PlayerMovement::StepLane(int direction) {
  if (!canMove) return;
  const float x = transform().position().x;
  // Written as negated comparisons so that a NaN position refuses the step as well. At x = 5 a
  // step to the right ends here, before canMove is taken.
  if (direction > 0 ? !(x < maxX) : !(x > minX)) return;
  SetAnimBool("turningLeft", direction < 0);
  SetAnimBool("turningRight", direction > 0);
  canMove = false;
  scene()
      .tweens()
      .MoveX(transform(), x + 2.0f * static_cast<float>(direction), kLaneStepSeconds)
      .OnComplete([this] { AllowMove(); });
}

void PlayerMovement::KeyStep(int direction) {
  if (InPlay() && !rolling && !isTeleport) StepLane(direction);
}

// Roll itself checks the ready light and the teleport power-up, so they are not tested here.
void PlayerMovement::KeyRoll(int direction) {
  if (!InPlay() || rolling) return;
  Roll(transform().position() + Vec3::Right() * (static_cast<float>(direction) * rollDistance));
}

void PlayerMovement::AllowMove() {
  canMove = true;
  SetAnimBool("turningRight", false);
  SetAnimBool("turningLeft", false);
}

void PlayerMovement::Swipe() {
  Input& in = input();
  // A second finger, or none, ends any swipe in progress: the next touch starts afresh.
  if (in.touchCount() != 1) {
    isSwipping = false;
    return;
  }
  const Touch& touch = in.GetTouch(0);
  if (isSwipping) {
    const float w = static_cast<float>(std::max(1, in.screenWidth()));
    // Both axes are divided by the width, so they compare in one unit whatever the screen's shape.
    // At 1080 wide the finger must travel more than 54 pixels.
    const Vec2 d{(touch.position.x - startingTouch.x) / w, (touch.position.y - startingTouch.y) / w};
    if (std::sqrt(d.x * d.x + d.y * d.y) > kSwipeThreshold) {
      if (std::fabs(d.y) <= std::fabs(d.x)) {
        const Vec3 p = transform().position();
        if (d.x < 0) {
          Log::Info("Roll left");
          Roll(p + Vec3{-1, 0, 0} * rollDistance);
        } else {
          Log::Info("Roll right");
          Roll(p + Vec3{1, 0, 0} * rollDistance);
        }
      }
      // Also reached by a mostly vertical swipe, which rolls nothing. Only a new Began sets the
      // flag again, so one touch gives at most one roll.
      isSwipping = false;
    }
  }
  // Handled after the distance test, so the movement of the frame in which the finger lifts still
  // counts.
  switch (touch.phase) {
    case TouchPhase::Began:
      startingTouch = touch.position;
      isSwipping = true;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:  // a cancelled touch ends the swipe like a lifted one
      isSwipping = false;
      break;
    default:
      break;
  }
}

bool PlayerMovement::rollReady() const { return Shown(rollLight); }

void PlayerMovement::Roll(Vec3 target) {
  if (!rollReady() || isTeleport) return;
  // Frozen time (pause, tutorial) takes no roll: its tweens could not run.
  if (time().timeScale() == 0) return;
  // Replaces a hit's 0.4 if that is in force; SlowTime then finds a scale that is not its own and
  // leaves it to EndRoll.
  scene().time().SetTimeScale(kRollTimeScale);
  if (ComboHandler* m = Need(ComboHandler::instance, "PlayerMovement", "a ComboHandler")) m->CancelCombo();
  rolling = true;
  SetShown(rollLight, false);
  // On an outer lane this makes the roll a spin on the spot: from 5 to the right the target 7
  // becomes 5.
  target.x = Mathf::Clamp(target.x, kMinLaneX, kMaxLaneX);
  // With rollSpeed 36, a frame of 1/60 s gives a roll of 0.6 s; a stalled frame of 0.2 s counts as
  // 1/30 s and gives 1.2 s. The move and the spin share this length, so the tank has arrived when
  // the spin calls EndRoll.
  const float frame = Mathf::Clamp(time().deltaTime(), kRollFrameMin, kRollFrameMax);
  const float d = rollSpeed * frame;
  scene().tweens().LocalMove(transform(), target, d);
  vulnerable = false;
  // The roll's blink keeps the trigger volume on: a rolling tank damages the blocks it touches.
  StartRoutine(Blink(true, 0));
  if (spinWind) spinWind->Play();
  scene().tweens().Rotate(transform(), {0, 0, -degrees}, d, RotateMode::Beyond360).OnComplete([this] {
    EndRoll();
  });
  Log::Info("rotate: " + std::to_string(d));
}

void PlayerMovement::EndRoll() {
  // Back to normal speed only from the roll's own slow motion; a pause or a freeze stays.
  if (time().timeScale() == kRollTimeScale) scene().time().SetTimeScale(1);
  if (rb) rb->velocity = Vec3{};
  rolling = false;
  // A blink from a hit before the roll keeps the tank out of reach until it ends itself.
  if (!HitBlinkRunning()) {
    // The roll's own blink may still be waiting at this point; the tank is opened now and not when
    // that routine ends.
    flicking = false;
    vulnerable = true;
  }
  startRollCooldown = true;
}

void PlayerMovement::Jump() {
  if (jumping || !scene().ui().IsPointerOverUi()) return;
  if (ComboHandler* m = Need(ComboHandler::instance, "PlayerMovement", "a ComboHandler")) m->CancelCombo();
  // jump selects the landing in ResetPosition, while jumping blocks another jump until
  // ResetPosition clears it.
  jump = true;
  jumping = true;
  if (smoke)
    if (auto* fx = smoke->GetComponent<ParticleEffect>()) fx->Stop();
  Tween punch = scene().tweens().PunchPosition(transform(), {0, 10, 0}, 1, 0, 1).OnComplete([this] {
    ResetPosition();
  });
  Tween spin = rb ? scene().tweens().Rotate(*rb, {0, 1080, 0}, 1.5f, RotateMode::Beyond360)
                  : scene().tweens().Rotate(transform(), {0, 1080, 0}, 1.5f, RotateMode::Beyond360);
  StartRoutine(JumpAirPause(punch, spin));
}

Routine PlayerMovement::JumpAirPause(Tween punch, Tween spin) {
  // The IsActive test ends the wait if the punch is gone before 0.3 s, which would otherwise never
  // be reached.
  co_await Until([punch] { return !punch.IsActive() || punch.Elapsed() >= 0.3f; });
  punch.Pause();
  spin.Pause();
  if (anim) anim->speed = 0;
  co_await Seconds(0.05f);
  if (anim) anim->speed = 1;
  punch.Play();
  spin.Play();
}

Routine PlayerMovement::Teleport() {
  if (PoolingManager* pool = Need(PoolingManager::instance, "PlayerMovement", "a PoolingManager"))
    if (SceneObject* h = pool->UseObject(hologram, transform().position(), Quat{})) pool->ReturnObject(h, 1);
  // Fixed at the press, before the waits, so later pointer moves do not change it. Without a
  // camera the tank reappears in its own lane.
  Vec3 target = transform().position();
  if (Camera* cam = Camera::main()) {
    const Vec2 m = input().mousePosition();
    target = cam->ScreenToWorldPoint({m.x, m.y, 20});
  }
  vulnerable = false;
  if (teleportEffect) teleportEffect->Play();
  SetShown(model, false);
  co_await Seconds(0.5f);
  if (teleportEffect) teleportEffect->Play();
  co_await Seconds(0.2f);
  SetShown(model, true);
  const Vec3 p = transform().position();
  // Only x is taken from the target. An even result such as 2 is moved on to lane 3 by
  // AlignPlayer.
  transform().SetPosition({RoundEven(target.x), p.y, p.z});
  // During a blink the tank stays out of reach, and the end of the blink opens it.
  if (!flicking) vulnerable = true;
}

void PlayerMovement::ResetPosition() {
  jumping = false;
  if (smoke)
    if (auto* fx = smoke->GetComponent<ParticleEffect>()) fx->Play();
  // A jump is tested before an exit, and each branch clears just its own flag, so with both set
  // the drive-in waits for the next call.
  if (jump) {
    jump = false;
    SpecialFX::Land(transform(), initialPosition);
    return;
  }
  if (exited) {
    exited = false;
    SpecialFX::TankEnter(transform(), initialPosition);
    return;
  }
  if (transform().position() != initialPosition) SpecialFX::ResetTankPosition(transform(), initialPosition);
}

int PlayerMovement::Lane() const {
  const float x = Mathf::Clamp(transform().position().x, kMinLaneX, kMaxLaneX);
  // Maps -5 to 0, 1 to 3 and 5 to 5. Halfway points round up, as in AlignPlayer: x = 2 gives 3.5
  // and so lane 4, which is x = 3.
  return std::clamp(static_cast<int>(std::lround((x - kMinLaneX) / 2)), 0, 5);
}

}  // namespace sl
