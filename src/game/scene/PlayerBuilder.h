#pragma once
// The tank's parts, its weapon's templates and the pool they come from; see PlayerBuilder.cpp.
#include "engine/math/Vec.h"

namespace sl {

struct Prefab;
struct SceneParts;

/// The templates of the tank's weapon and of the effects around it; they live as long as the
/// program, so every scene's pool keys on the same identities.
struct PlayerTemplates {
  const Prefab& standardBullet;
  const Prefab& fastBullet;
  const Prefab& explosiveBullet;
  const Prefab& followBullet;
  const Prefab& tripleBullet;
  const Prefab& enemyShot;
  const Prefab& hitEffect;
  const Prefab& explosionEffect;
  const Prefab& bulletExplosiveEffect;
  const Prefab& hologram;
};
const PlayerTemplates& GetPlayerTemplates();

/// Where the vulnerability zone lies: blocks become damageable once they reach its far edge.
struct PlayerPoses {
  static constexpr Vec3 kZoneCenter{0, 1, -2};
  static constexpr Vec3 kZoneSize{14, 8, 70};
};

/// The object pool with the tank's templates (before the enemies add theirs).
void BuildPool(SceneParts& p);
/// The sound manager's effects source and clips (after the interface, which makes the manager).
void BuildSounds(SceneParts& p);
/// The tank's body, trigger volume, flame, laser, effects and weapon wiring; the vulnerability zone.
void BuildTankParts(SceneParts& p);

}  // namespace sl
