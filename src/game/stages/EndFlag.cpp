#include "game/stages/EndFlag.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace sl {

void EndFlag::Update() { transform().Translate(Vec3{0, 0, -1} * (kSpeed * time().deltaTime())); }

}  // namespace sl
