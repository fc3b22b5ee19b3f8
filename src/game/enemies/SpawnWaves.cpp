#include "game/enemies/SpawnWaves.h"

namespace sl {

// Placeholder: the wave spawner issue returns the packs to the pool here.
void SpawnWaves::ClearPacksOnField() {}

}  // namespace sl
