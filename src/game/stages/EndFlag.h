#pragma once
// The finish flag placed on the track when the stage's time is up. Declared here so that the clean-up
// can find and remove it; the stage completion issue gives it its behaviour (the win on contact).
#include "engine/scene/Component.h"

namespace sl {

class EndFlag : public Component {};

}  // namespace sl
