#include "game/player/PlayerMovement.h"

namespace sl {

// Placeholders: the tank's own issue gives these their behaviour. Until then they do nothing, and
// nothing in the game core relies on their effect.
void PlayerMovement::InitPlayerStats(const PlayerSaveData&) {}
void PlayerMovement::ResetPosition() {}
void PlayerMovement::ResetBullets() {}
void PlayerMovement::InvencibleFrames() {}

}  // namespace sl
