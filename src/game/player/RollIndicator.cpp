/*
 * Sets scale zero only in Awake; OnEnable starts its tween from whatever scale the light has then.
 */
#include "game/player/RollIndicator.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace sl {

void RollIndicator::Awake() { transform().SetLocalScale({}); }

void RollIndicator::OnEnable() { scene().tweens().Scale(transform(), 1.0f, 0.5f); }

}  // namespace sl
