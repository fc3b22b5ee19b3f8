/*
 * Passes particle contacts on to the touched block; a "block" object without an EnemyBlock
 * component is ignored.
 */
#include "game/player/HandleParticleCollision.h"

#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyBlock.h"

namespace sl {

void HandleParticleCollision::OnParticleCollision(SceneObject& other) {
  if (!other.CompareTag("block")) return;
  if (auto* block = other.GetComponent<EnemyBlock>()) block->DamageSequence(1);
}

}  // namespace sl
