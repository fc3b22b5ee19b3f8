#include "game/enemies/EnemyBlock.h"

namespace sl {

// Placeholders: the enemy block's work gives these their behaviour.
void EnemyBlock::DamageSequence(int32_t /*amount*/) {}
void EnemyBlock::Die() {}

}  // namespace sl
