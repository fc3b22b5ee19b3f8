#pragma once
// The enemies' part of the scene: the stage catalogue loaded from content/, the pack template with
// its 36 blocks (their shot and effects are the tank's templates), the finish flag, the spawner's
// place and templates and the combo counter's colours. Tests and benchmarks build
// their fields from the same templates.
#include "engine/scene/Prefab.h"

namespace sl {

struct SceneParts;

/// The enemies' templates; they live as long as the program (a pool keys on their address).
struct EnemyTemplates {
  const Prefab* pack = nullptr;
  const Prefab* flag = nullptr;
};
const EnemyTemplates& GetEnemyTemplates();

/// Where things stand on the track.
struct FieldPoses {
  /// The spawner, at the far end: a pack reaches the tank (z = -30) after 13 s, before its 15 s run ends.
  static constexpr float kSpawnerZ = 100;
};

/// Pool sizes: above the most that can be out at once, since returns are never cancelled.
struct EnemyPoolSizes {
  // A pack lives 15 s and one is sent every 17.5 s, so one is out at a time; six leave room for a
  // restart that sends one at once while the last is still in the pending return's hands.
  static constexpr int kPacks = 6;
};

/// Loads the catalogue, fills the spawner and registers the pack with the pool.
void BuildEnemies(SceneParts& parts);

}  // namespace sl
