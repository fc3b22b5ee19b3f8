#pragma once
// player/PlayerMovement.h: the tank, on the scene object tagged "Player"; built by
// scene/PlayerBuilder.cpp over the model that scene/SetBuilder.cpp lays out.
//
// In play it steps between the lanes x = -5, -3, -1, 1, 3, 5 on taps (screen halves) or keys,
// rolls one lane on a horizontal swipe (a spinning dodge that damages the blocks it touches),
// jumps and teleports under power-ups, and fires on its own (PlayerMovementShots.cpp). Its trigger
// volume meets blocks and enemy shots (PlayerMovementHits.cpp): a hit slows time, ends the combo
// and counts as damage; then, when it can be hit, the shield or the life takes it.
//
// Hooks: Awake (the blink's wait), Start (body, start pose, engine sound), Update (the per-frame
// steps in their fixed order), OnTriggerEnter (hits). Time-scale effects (roll 0.8, hit 0.4) put
// back only the scale they set themselves, so a pause or a freeze in between is kept.
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace sl {

class Animator;
class AudioSource;
class BoxTrigger;
class ParticleEffect;
class PhysicsBody;
class SceneObject;
struct Prefab;
struct PlayerSaveData;

class PlayerMovement : public Component {
 public:
  static constexpr float kMinLaneX = -5;
  static constexpr float kMaxLaneX = 5;
  static constexpr float kLaneStepSeconds = 0.175f;
  static constexpr float kSwipeThreshold = 0.05f;  // of the screen width
  static constexpr float kRollCooldown = 5;
  static constexpr float kRollTimeScale = 0.8f;
  static constexpr float kHitTimeScale = 0.4f;
  // The roll's length is rollSpeed frames of a frame time held to this range, so it does not
  // follow the frame rate of the device.
  static constexpr float kRollFrameMin = 1.0f / 120.0f;
  static constexpr float kRollFrameMax = 1.0f / 30.0f;
  static constexpr float kMinShotDelay = 0.1f;

  bool died = false;
  bool revived = false;
  bool vulnerable = true;
  bool isTripleBullet = false;
  bool isFollow = false;
  bool isFlamethrower = false;
  bool isLaser = false;
  bool isFastBullet = false;
  bool isTeleport = false;
  bool isExplosive = false;
  bool isJump = false;
  bool exited = false;
  bool jump = false;
  bool jumping = false;
  bool rolling = false;
  float rollSpeed = 3;
  float delayBetweenShots = 1;
  int32_t life = 1;
  bool shield = false;
  float shieldValue = 0;
  float pushback = 0;
  float infect = 0;
  float critical = 0;
  float pierce = 0;
  /// Factor on the 30-second shield recovery (1 without the cure-shield skill).
  float shieldRecoverReductionPercent = 0;
  const Prefab* standardBullet = nullptr;   // editor
  const Prefab* tripleBullet = nullptr;     // editor
  const Prefab* followBullet = nullptr;     // editor
  SceneObject* flamethrower = nullptr;      // editor
  SceneObject* laser = nullptr;             // editor
  const Prefab* fastBullet = nullptr;       // editor
  const Prefab* explosiveBullet = nullptr;  // editor
  Vec3 initialPosition{};
  SceneObject* spawnPoint = nullptr;              // editor: the muzzle
  SceneObject* model = nullptr;                   // editor
  Animator* anim = nullptr;                       // editor: "flick", "turningLeft", "turningRight"
  AudioSource* powerUpAudioSource = nullptr;      // editor: the flame's and the beam's sound
  SceneObject* levelUpText = nullptr;             // editor
  SceneObject* smoke = nullptr;                   // editor: carries the exhaust particle effect
  ParticleEffect* explosionFx = nullptr;          // editor
  ParticleEffect* muzzleFlash = nullptr;          // editor
  ParticleEffect* shieldExplosion = nullptr;      // editor
  ParticleEffect* teleportEffect = nullptr;       // editor
  SceneObject* shieldField = nullptr;             // editor
  const Prefab* hologram = nullptr;               // editor
  const Prefab* bulletExplosiveEffect = nullptr;  // editor
  ParticleEffect* spinWind = nullptr;             // editor
  float flickTime = 1.5f;
  SceneObject* rollLight = nullptr;  // editor: shown while a roll is available
  float flickTimeWait = 0;           // the blink's wait, made at creation
  float timerShot = 0;
  float rollTimer = kRollCooldown;
  bool startRollCooldown = false;
  PhysicsBody* rb = nullptr;
  AudioSource* audioSource = nullptr;
  bool canMove = true;
  float minX = kMinLaneX;
  float maxX = kMaxLaneX;
  float degrees = 360;  // editor
  bool isSwipping = false;
  Vec2 startingTouch{};
  float rollDistance = 2;
  bool flicking = false;
  /// The tank's trigger volume (editor).
  BoxTrigger* boxTrigger = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Sets the play values from the profile; non-finite or negative skill values count as 0.
  void InitPlayerStats(const PlayerSaveData& data);
  /// Brings the tank back to `initialPosition`: lands a jump, drives in after an exit, or slides.
  void ResetPosition();
  /// The jump control: only through the interface, and not while a jump runs.
  void Jump();
  void AlignPlayer();
  void HandleMovement();
  void Swipe();
  /// The per-frame weapon step.
  void HandleShots();
  /// Gives every shown bullet (the player's and the enemies') back to the pool.
  void ResetBullets();
  /// Shows (false) or hides (true, with the explosion) the tank for death.
  void TurnOnDeath(bool dead);
  /// Starts the invincibility blink (continue, restart).
  void InvencibleFrames();
  /// Rolls towards `target` (its x held to the lanes), when the roll is ready.
  void Roll(Vec3 target);

  // Entry points for key mappings: a lane step or a roll, only in play and not while rolling.
  void MoveLeft() { KeyStep(-1); }
  void MoveRight() { KeyStep(1); }
  void RollLeft() { KeyRoll(-1); }
  void RollRight() { KeyRoll(1); }

  /// The lane index 0-5 of the tank's x.
  int Lane() const;
  bool rollReady() const;

 private:
  void AllowMove();
  void EndRoll();
  void StepLane(int direction);
  void KeyStep(int direction);
  void KeyRoll(int direction);
  bool InPlay() const;
  bool ContactsCount() const;
  void HidePowerBeams();
  void SetAnimBool(const char* name, bool value);
  /// `hitBlink`: the serial of a hit blink, 0 for the roll's own.
  Routine Blink(bool keepVolume, int hitBlink);
  /// The blink of a shield hit, a continue or a restart (not the roll's own).
  void StartHitBlink();
  bool HitBlinkRunning() const;
  Routine SlowTime();
  Routine Teleport();
  Routine JumpAirPause(Tween punch, Tween spin);

  RoutineHandle hitBlink_;  // the latest hit blink; all last flickTime, so it ends last
  int hitBlinkSerial_ = 0;  // counts the hit blinks started, to tell the latest from older ones
};

}  // namespace sl
