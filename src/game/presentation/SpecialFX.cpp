#include "game/presentation/SpecialFX.h"

namespace sl {

// Placeholders: the camera effects issue tweens the camera rig here.
void SpecialFX::ZoomIn() {}
void SpecialFX::ZoomOut() {}

}  // namespace sl
