#pragma once
// The wave spawner. Its object's activation starts a run; declared here with the operation the game
// flow calls; the wave spawner issue builds the run and completes ClearPacksOnField.
#include "engine/scene/Component.h"

namespace sl {

class SpawnWaves : public Component {
 public:
  /// Returns every pack on the field to the pool. Not yet built: the spawner issue does it.
  void ClearPacksOnField();
};

}  // namespace sl
