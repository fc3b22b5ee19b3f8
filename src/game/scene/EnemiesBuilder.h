#pragma once
// The enemies' part of the scene: the stage catalogue loaded from content/, the pack template with
// its 36 blocks, the blocks' hit and explosion effects, the finish flag, the spawner's place and
// templates, the vulnerability zone and the combo counter's colours. Tests and benchmarks build
// their fields from the same templates.
#include "engine/scene/Prefab.h"

namespace sl {

struct SceneParts;

/// The enemies' templates; they live as long as the program (a pool keys on their address).
struct EnemyTemplates {
  const Prefab* pack = nullptr;
  const Prefab* hit = nullptr;
  const Prefab* explosion = nullptr;
  const Prefab* flag = nullptr;
};
const EnemyTemplates& GetEnemyTemplates();

/// Where things stand on the track.
struct FieldPoses {
  /// The spawner, at the far end: a pack reaches the tank (z = -30) after 13 s, before its 15 s run ends.
  static constexpr float kSpawnerZ = 100;
  /// The vulnerability zone: from just behind the tank to where the tank's bullets turn back (z = 50).
  static constexpr float kZoneNearZ = -36;
  static constexpr float kZoneFarZ = 46;
};

/// Pool sizes: above the most that can be out at once, since returns are never cancelled.
struct EnemyPoolSizes {
  static constexpr int kPacks = 8;        // a pack lives 15 s, one is sent every 17.5 s at most
  static constexpr int kHits = 48;        // a hit effect lives 1 s
  static constexpr int kExplosions = 48;  // an explosion lives 2 s
};

/// Loads the catalogue, fills the spawner, registers the templates with the pool, builds the zone.
void BuildEnemies(SceneParts& parts);

}  // namespace sl
