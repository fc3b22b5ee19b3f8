#pragma once
// enemies/EnemyBlock.h: one numbered block of a pack. Declared here with the members the tank's
// contacts and its weapon effects call; the enemy block's work (life, looks, damage rules, death)
// replaces this declaration and completes the operations below.
#include <cstdint>

#include "engine/scene/Component.h"

namespace sl {

class EnemyBlock : public Component {
 public:
  /// Damage lowers the life only once the block has entered the vulnerability zone.
  bool vulnerable = false;

  /// Damage from a source other than a bullet (a flame or beam particle, a rolling tank).
  void DamageSequence(int32_t amount);
  /// Destroyed as if by the player, with its reward.
  void Die();
};

}  // namespace sl
