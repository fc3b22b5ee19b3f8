#include "game/progression/PowerUpController.h"

namespace sl {

// Placeholder: the power-ups issue clears the tank's power flags and the dropped power-ups here.
void PowerUpController::RemoveAll() {}

}  // namespace sl
