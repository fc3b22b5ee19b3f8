/*
 * Runs an enemy block through a life that can be repeated. Init sets its life, behaviour and look;
 * Update moves it, fires its shots and starts the infection routine. Bullet hits, DamageSequence
 * and infection all take life through TakeDamage, which never ends the block itself: each of these
 * callers must test currentLife and call Die. Die gives the rewards and deactivates the object,
 * while AutoDestroy only removes it. Since the object is reused, state that must not outlive a
 * life has to be reset in Init.
 */
#include "game/enemies/EnemyBlock.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "engine/util/Saturate.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/core/GameManager.h"
#include "game/endless/EndlessRun.h"
#include "game/enemies/PackObject.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/BallMove.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/DamageNumbers.h"
#include "game/presentation/SpecialFX.h"
#include "game/progression/ComboHandler.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StagesData.h"

namespace sl {
namespace {

// Damage of a plain hit; 1 when no StagesData exists.
float BaseClick() { return StagesData::instance ? StagesData::instance->baseClick : 1; }

// Where a hit's number starts: above the block's front face, in front of its own number.
constexpr Vec3 kDamageNumberFrom{0, 1.1f, -1.2f};

// Bullet hits and Die skip their block sounds while this is true; DamageSequence plays its hit
// sound regardless. No player counts as no power weapon.
bool PowerWeaponOn(const PlayerMovement* p) { return p && (p->isFlamethrower || p->isLaser); }

/// Plays a block sound once at the main camera at `factor` times the effects volume.
void PlayBlockSound(Scene& scene, const AudioClipPtr& clip, float factor) {
  SoundManager* sm = SoundManager::instance;
  if (!sm || !clip) return;
  const Camera* cam = Camera::main();
  // Without a main camera the clip plays at the world origin.
  scene.audio().PlayClipAtPoint(clip, cam ? cam->transform().position() : Vec3{},
                                sm->GetSoundVolume() * factor);
}

}  // namespace

const char* EnemyBlock::BandName(Band b) {
  switch (b) {
    case Band::FULL:
      return "full";
    case Band::MIDDLE:
      return "middle";
    case Band::END:
      return "end";
  }
  return "?";
}

// muzzleFlash is not required here, because Update tests it before playing it.
void EnemyBlock::CheckWiring(WiringProblems& problems) const {
  problems.Require(display, "display");
  problems.Require(lifebar, "lifebar");
  problems.Require(explosionParticles, "explosionParticles");
  problems.Require(hitParticles, "hitParticles");
  problems.Require(basicEnemy, "basicEnemy");
  problems.Require(basicPlusEnemy, "basicPlusEnemy");
  problems.Require(moveEnemy, "moveEnemy");
  problems.Require(shotEnemy, "shotEnemy");
  problems.Require(moveShotEnemy, "moveShotEnemy");
  problems.Require(flashMaterial.get(), "flashMaterial");
  problems.Require(spawnPoint, "spawnPoint");
  problems.Require(enemyShotPrefab, "enemyShotPrefab");
}

void EnemyBlock::OnEnable() { transform().SetLocalScale(Vec3::One()); }

void EnemyBlock::Start() {
  if (SceneObject* p = scene().FindWithTag("Player")) player = p->GetComponent<PlayerMovement>();
  // Remembers the materials so that ResetColor can undo a flash; Init replaces both values with
  // those of the chosen look.
  if (MeshRenderer* r = gameObject().GetComponentInChildren<MeshRenderer>()) {
    meshRenderer = r;
    originalMaterials.assign(r->materials().begin(), r->materials().end());
  }
  // In the debug mode the block sets itself up as a still, silent level 1 block with 20 life.
  if (GameManager* m = Need(GameManager::instance, "EnemyBlock", "a GameManager"); m && m->stopSpawnToDebug)
    Init(20, false, false, 1);
  // Climbs from the direct parent and stops at the nearest PackObject; a packParent already set is
  // kept.
  for (SceneObject* o = gameObject().parent(); o && !packParent; o = o->parent())
    packParent = o->GetComponent<PackObject>();
}

void EnemyBlock::Init(float life, bool moveFlag, bool shootFlag, int32_t lvl) {
  currentLife = maxLife = life;
  WriteDisplay();
  UpdateLifeBar();
  move = moveFlag;
  shoot = shootFlag;
  level = lvl;

  // A reused block starts clean: no infection carried over from an earlier pack, no effect left on.
  infected = false;
  playingInfection = false;
  criticalHitted = false;
  pierce = false;
  SetShown(infectedVFX, false);
  SetShown(criticalHittedVFX, false);

  // Must come before the materials are copied: it picks the look and may recolour slot 1, and
  // ResetColor should bring back that tier colour, not the previous one.
  SetEnemyType();
  if (currentEnemyType) {
    meshRenderer = currentEnemyType->GetComponentInChildren<MeshRenderer>(true);
    if (meshRenderer)
      originalMaterials.assign(meshRenderer->materials().begin(), meshRenderer->materials().end());
  }

  // A moving block ends its run wherever it was; it starts its next life on its own cell.
  if (!homeRecorded_) {
    homePosition_ = transform().localPosition();
    homeRecorded_ = true;
  }
  transform().SetLocalPosition(homePosition_);
  initialPosition = homePosition_;
  // The path runs between the home cell and its mirror across local x = 0: a block at x = 3
  // travels to -3 and back, and one at x = 0 stays in place.
  targetPosition = {-homePosition_.x, homePosition_.y, homePosition_.z};
}

// Derives type and look from the two flags. `level` matters only for a block that neither moves
// nor shoots: 2 gives BASIC_PLUS, any other value BASIC.
void EnemyBlock::SetEnemyType() {
  SceneObject* look = nullptr;
  if (!move && !shoot) {
    currentType = level == 2 ? EnemyType::BASIC_PLUS : EnemyType::BASIC;
    look = level == 2 ? basicPlusEnemy : basicEnemy;
  } else if (!move) {
    currentType = EnemyType::SHOT;
    look = shotEnemy;
  } else if (!shoot) {
    currentType = EnemyType::MOVE;
    look = moveEnemy;
  } else {
    currentType = EnemyType::SHOT_MOVE;
    look = moveShotEnemy;
  }
  for (SceneObject* o : {basicEnemy, basicPlusEnemy, moveEnemy, shotEnemy, moveShotEnemy})
    SetShown(o, o && o == look);
  currentEnemyType = look;
  if (!look) {
    Log::Error("Enemy configured wrong");
    return;
  }
  if (currentType == EnemyType::BASIC) SetColorVariation(*look, basic_type_mat_array);
  if (currentType == EnemyType::BASIC_PLUS) SetColorVariation(*look, basic_plus_type__mat_array);
}

// Picks the accent colour by the stage level modifier, held to the list: with three tiers, -1 uses
// the first and 5 the third.
void EnemyBlock::SetColorVariation(SceneObject& look, const std::vector<MaterialPtr>& tiers) {
  MeshRenderer* r = look.GetComponentInChildren<MeshRenderer>(true);
  // A look with a single material has no accent slot to recolour; an empty tier list, nothing to use.
  if (!r || r->materials().size() < 2 || tiers.empty()) return;
  int tier = GameManager::instance ? GameManager::instance->GetStageLevelModifier() : 0;
  // Stages past the last tier keep the last tier's colour.
  if (tier < 0) tier = 0;
  if (static_cast<size_t>(tier) >= tiers.size()) tier = static_cast<int>(tiers.size()) - 1;
  r->SetMaterial(1, tiers[static_cast<size_t>(tier)]);
}

void EnemyBlock::WriteDisplay() {
  if (display) WriteGeneralNumber(display->text, currentLife);
}

void EnemyBlock::UpdateLifeBar() {
  if (maxLife <= 0) {
    // Nothing to show a share of: an empty bar rather than a division by zero.
    Log::Error(gameObject().name() + " max life == 0");
    barFill_ = 0;
  } else {
    barFill_ = currentLife / maxLife;
  }
  // Both limits are strict. Of 20 life, 10 left is still FULL, 9 left (0.45) is MIDDLE and 3 left
  // (0.15) is END. Fill and band are kept even without a lifebar.
  barBand_ = barFill_ < 0.2f ? Band::END : barFill_ < 0.5f ? Band::MIDDLE : Band::FULL;
  if (!lifebar) return;
  lifebar->fillAmount = barFill_;
  lifebar->fillColor = barBand_ == Band::END ? endColor : barBand_ == Band::MIDDLE ? middleColor : fullColor;
}

void EnemyBlock::Update() {
  const float dt = time().deltaTime();
  if (move) {
    Vec3 p = transform().localPosition();
    const Vec3 to = targetPosition - p;
    const float dist = to.Length();
    const float step = moveSpeed * dt;
    // Lands exactly on the target when the step would reach or pass it; the tiny-distance test
    // also avoids dividing by zero.
    p = dist <= step || dist < 1e-6f ? targetPosition : p + to * (step / dist);
    transform().SetLocalPosition(p);
    // Within 0.1 units (0.01 squared) the block snaps to the end point and the two ends swap,
    // which sends it back.
    if ((targetPosition - p).SqrLength() < 0.01f) {
      transform().SetLocalPosition(targetPosition);
      const Vec3 oldStart = initialPosition;
      initialPosition = targetPosition;
      targetPosition = oldStart;
    }
  }
  if (shoot) {
    shotTimer += dt;
    if (shotTimer >= shotDelay) {
      if (muzzleFlash) muzzleFlash->Play();
      // Restarts from zero, not from the time left over, so a long frame fires a single shot.
      shotTimer = 0;
      if (PoolingManager* pool = Need(PoolingManager::instance, "EnemyBlock", "a PoolingManager");
          pool && spawnPoint)
        pool->UseObject(enemyShotPrefab, spawnPoint->transform().position(), Quat::Identity());
    }
  }
  // HandleInfection sets playingInfection, which keeps later frames from starting a second routine
  // on the same block.
  if (infected && !playingInfection) StartRoutine(HandleInfection());
  // After a win the remaining blocks go through AutoDestroy, not Die, so they give no XP and do
  // not count as destroyed.
  if (GameManager* m = Need(GameManager::instance, "EnemyBlock", "a GameManager");
      m && m->currentState == GameState::WIN && gameObject().activeInHierarchy())
    AutoDestroy();
}

void EnemyBlock::OnTriggerEnter(Collider& other) {
  SceneObject& bulletObject = other.gameObject();
  if (!bulletObject.CompareTag("bullet")) return;
  BallMove* bullet = bulletObject.GetComponent<BallMove>();
  // Enemy shots and tagged objects without a BallMove pass through without effect.
  if (!bullet || bullet->bulletOwner == BulletOwner::ENEMY) return;

  if (ComboHandler* m = Need(ComboHandler::instance, "EnemyBlock", "a ComboHandler")) m->AddHit();
  PoolingManager* pool = PoolingManager::instance;
  const Vec3 bulletPosition = bulletObject.transform().position();
  if (player && player->isExplosive && pool && player->bulletExplosiveEffect)
    if (SceneObject* blast = pool->UseObject(player->bulletExplosiveEffect, bulletPosition, Quat::Identity()))
      pool->ReturnObject(blast, 2);
  // The pack takes over the player's pushback at every hit, so a change to that stat reaches it
  // with the next bullet.
  if (packParent && player) packParent->pushback = player->pushback;

  Random& rng = scene().random();
  if (player) {
    // The stats act as percentages: an infect of 25 succeeds on about one hit in four. Infection
    // lasts, so an infected block is not rolled for again; critical and pierce are rolled on each
    // hit.
    if (!infected && rng.Range(0.0f, 100.0f) <= player->infect) infected = true;
    if (rng.Range(0.0f, 100.0f) <= player->critical) criticalHitted = true;
    if (rng.Range(0.0f, 100.0f) <= player->pierce) pierce = true;
  }
  SpecialFX::SmallShake();
  if (!PowerWeaponOn(player) && SoundManager::instance)
    PlayBlockSound(scene(), SoundManager::instance->hit, 1);
  // A critical hit does double damage, so a baseClick of 3 takes 6. The flag is cleared at once so
  // that the next hit needs its own roll.
  if (criticalHitted) {
    StartRoutine(CriticalHitVFX());
    TakeDamage(BaseClick() * 2);
    criticalHitted = false;
  } else {
    TakeDamage(BaseClick());
  }

  SceneObject* hitEffect = nullptr;
  // The effect appears at the point of the bullet's bounds nearest to the block's position, and is
  // placed before the bullet may be deactivated below.
  if (pool && hitParticles)
    hitEffect = pool->UseObject(hitParticles, other.worldBounds().ClosestPoint(transform().position()),
                                Quat::Identity());
  // A piercing bullet stays active and gets a speedBonus of 2; any other is switched off with its
  // bonus back at 1.
  if (pierce) {
    pierce = false;
    bullet->speedBonus = 2;
  } else {
    bulletObject.SetActive(false);
    bullet->speedBonus = 1;
  }
  if (hitEffect && pool) pool->ReturnObject(hitEffect, 1);
  // Left until last because Die deactivates this block, and the bullet and the effect have to be
  // dealt with first.
  if (currentLife <= 0) Die();
}

// Takes a pooled copy and books its return after the given delay; with no pool, no effect or no
// copy it does nothing.
void EnemyBlock::SpawnEffect(const Prefab* effect, Vec3 position, float returnAfter) {
  PoolingManager* pool = PoolingManager::instance;
  if (!pool || !effect) return;
  if (SceneObject* copy = pool->UseObject(effect, position, Quat::Identity()))
    pool->ReturnObject(copy, returnAfter);
}

// Applies a fixed amount of damage without a bullet: no combo hit and no rolls for infection,
// critical or pierce.
void EnemyBlock::DamageSequence(int amount) {
  SpecialFX::VerySmallShake();
  // Sound is optional: a scene without a sound manager plays silent.
  if (SoundManager::instance) PlayBlockSound(scene(), SoundManager::instance->hit, 1);
  TakeDamage(static_cast<float>(amount));
  SpawnEffect(hitParticles, transform().position(), 1);
  if (currentLife <= 0) Die();
}

void EnemyBlock::TakeDamage(float amount) {
  const bool debug = GameManager::instance && GameManager::instance->stopSpawnToDebug;
  // The debug mode overrides `vulnerable`. A refused hit returns before the flash, the knockback
  // and the damage number.
  if (!vulnerable && !debug) return;
  FlashWhite();
  SpecialFX::Knockback(transform());
  if (DamageNumbers::instance)
    DamageNumbers::instance->Show(transform().TransformPoint(kDamageNumberFrom), amount);
  const float before = currentLife;
  // A hit of 8 on a block with 5 life shows 8 but leaves 0 and scores 5. A negative amount would
  // heal, up to maxLife, and AddDamage ignores the negative difference.
  currentLife -= amount;
  if (currentLife < 0) currentLife = 0;
  if (currentLife > maxLife) currentLife = maxLife;
  // The endless score counts the life a hit actually took, not the overkill.
  if (EndlessRun* run = EndlessRun::instance; run && run->active) run->AddDamage(before - currentLife);
  WriteDisplay();
  UpdateLifeBar();
}

void EnemyBlock::FlashWhite() {
  if (!meshRenderer || !flashMaterial) return;
  const size_t n = meshRenderer->materials().size();
  for (size_t i = 0; i < n; ++i) meshRenderer->SetMaterial(i, flashMaterial);
  // Further hits during a flash do not book another reset, so the colours return flashTime after
  // the first hit.
  if (!flashing_) {
    flashing_ = true;
    Invoke(flashTime, [this] { ResetColor(); });
  }
}

void EnemyBlock::ResetColor() {
  flashing_ = false;
  if (!meshRenderer) return;
  // The smaller count keeps both lists in range if the renderer and the saved materials differ in
  // size.
  const size_t n = std::min(meshRenderer->materials().size(), originalMaterials.size());
  for (size_t i = 0; i < n; ++i) meshRenderer->SetMaterial(i, originalMaterials[i]);
}

Routine EnemyBlock::HandleInfection() {
  playingInfection = true;
  while (infected && currentLife > 0) {
    TakeDamage(BaseClick() * 0.5f);
    // The block may also be killed by a bullet during a wait; the loop condition then ends the
    // routine without a second Die.
    if (currentLife <= 0) {
      Die();
      co_return;
    }
    SetShown(infectedVFX, true);
    co_await Seconds(1.5f);
    SetShown(infectedVFX, false);
    co_await Seconds(0.2f);
  }
  co_await NextFrame();
}

Routine EnemyBlock::CriticalHitVFX() {
  SetShown(criticalHittedVFX, true);
  co_await Seconds(1);
  SetShown(criticalHittedVFX, false);
}

void EnemyBlock::Die() {
  if (!PowerWeaponOn(player) && SoundManager::instance)
    PlayBlockSound(scene(), SoundManager::instance->enemy_explosion, 0.75f);
  // The explosion is a separate pooled object, so it plays on after the block is deactivated
  // below.
  SpawnEffect(explosionParticles, transform().position() + Vec3{0, 1, 0}, 2);
  transform().SetLocalScale(Vec3::One());
  gameObject().SetActive(false);
  GameManager* gm = GameManager::instance;
  if (gm && gm->vibration) Vibration::Vibrate(60);
  // Counted in an endless run as well, next to the run's own blocksDestroyed.
  if (StageProgressManager* m = Need(StageProgressManager::instance, "EnemyBlock", "a StageProgressManager"))
    ++m->myDestruction;
  if (EndlessRun* run = EndlessRun::instance; run && run->active) run->OnBlockDestroyed();
  if (gm) {
    // The same 1 or 2 points go to UpdateXP and to expLevel, where SaturatingAdd stops at the
    // type's limit instead of overflowing.
    const int32_t n = gm->doubleExpActive ? 2 : 1;
    gm->UpdateXP(n);
    gm->expLevel = SaturatingAdd(gm->expLevel, n);
  }
}

// Removes the block without sound, XP or destruction counts; isExplosion adds only the visual
// effect.
void EnemyBlock::AutoDestroy(bool isExplosion) {
  if (isExplosion) SpawnEffect(explosionParticles, transform().position() + Vec3{0, 1, 0}, 2);
  gameObject().SetActive(false);
}

}  // namespace sl
