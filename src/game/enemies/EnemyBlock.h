#pragma once
// enemies/EnemyBlock.h: one numbered block of a pack. Shows its life as a number and a bar, takes
// damage from the tank's bullets, flame, beam and roll once it is vulnerable, may move sideways and
// fire back, and gives experience when it dies. Pooled with its pack (36 per pack template), built
// by scene/EnemiesBuilder.cpp. Hooks: OnEnable, Start, Update, OnTriggerEnter.
// Report: enemies/FieldReport.cpp.
//
// Reuse rules (a block object serves pack after pack): Init puts the block back on its home cell,
// clears any infection and hides the infection and critical effects; hiding the block ends its
// routines. Nothing here allocates once the block has been set up: the label text fits the string's
// own storage, the flash swaps material slots.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/enemies/EnemyType.h"

namespace sl {

class MeshRenderer;
class PackObject;
class ParticleEffect;
class PlayerMovement;
class SceneObject;
class WorldBar;
class WorldText;
struct Prefab;

class EnemyBlock : public Component {
 public:
  /// Colour band of the life bar, as the report names it.
  enum class Band { FULL, MIDDLE, END };

  PlayerMovement* player = nullptr;
  float currentLife = 5;
  float maxLife = 5;
  int32_t level = 0;
  const Prefab* explosionParticles = nullptr;
  const Prefab* hitParticles = nullptr;
  WorldText* display = nullptr;
  bool vulnerable = false;
  /// The life bar over the block.
  WorldBar* lifebar = nullptr;
  Color fullColor = Color::Hex(0x39ff88);
  Color middleColor = Color::Hex(0xffd23c);
  Color endColor = Color::Hex(0xff3c5a);
  bool move = false;
  Vec3 initialPosition{};
  Vec3 targetPosition{};
  float moveSpeed = 3;
  bool shoot = false;
  SceneObject* spawnPoint = nullptr;
  ParticleEffect* muzzleFlash = nullptr;
  const Prefab* enemyShotPrefab = nullptr;
  float shotDelay = 1.5f;
  float shotTimer = 0;
  SceneObject* basicEnemy = nullptr;
  SceneObject* basicPlusEnemy = nullptr;
  SceneObject* moveEnemy = nullptr;
  SceneObject* shotEnemy = nullptr;
  SceneObject* moveShotEnemy = nullptr;
  SceneObject* currentEnemyType = nullptr;
  EnemyType currentType = EnemyType::BASIC;
  std::vector<MaterialPtr> basic_type_mat_array;
  std::vector<MaterialPtr> basic_plus_type__mat_array;
  PackObject* packParent = nullptr;
  bool infected = false;
  bool playingInfection = false;
  SceneObject* infectedVFX = nullptr;
  bool criticalHitted = false;
  SceneObject* criticalHittedVFX = nullptr;
  bool pierce = false;
  float flashTime = 0.05f;
  MaterialPtr flashMaterial;
  std::vector<MaterialPtr> originalMaterials;
  MeshRenderer* meshRenderer = nullptr;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Prepares the block for a new life: life, kind and look, home cell, no infection.
  void Init(float life, bool move, bool shoot, int32_t lvl);
  /// Damage from the flame, the beam or a rolling tank: no combo, chances or pushback.
  void DamageSequence(int amount);
  /// Lowers the life by `amount` (clamped to 0..maxLife) when vulnerable, with the white flash.
  void TakeDamage(float amount);
  /// Kills the block with its reward: sound, explosion, count, vibration, experience.
  void Die();
  /// Hides the block without reward, with the explosion effect.
  void AutoDestroy() { AutoDestroy(true); }
  void AutoDestroy(bool isExplosion);

  void SetEnemyType();
  void UpdateLifeBar();

  /// The bar's shown fill and colour band (0 fill when maxLife <= 0).
  float barFill() const { return barFill_; }
  Band barBand() const { return barBand_; }
  static const char* BandName(Band b);

 private:
  void SetColorVariation(SceneObject& look, const std::vector<MaterialPtr>& tiers);
  void WriteDisplay();
  void FlashWhite();
  void ResetColor();
  void SpawnEffect(const Prefab* effect, Vec3 position, float returnAfter);
  Routine HandleInfection();
  Routine CriticalHitVFX();

  Vec3 homePosition_{};
  bool homeRecorded_ = false;
  float barFill_ = 1;
  Band barBand_ = Band::FULL;
  bool flashing_ = false;
};

}  // namespace sl
