#pragma once
// presentation/PresentationRandom.h: the random stream of the looks that do not touch play
// (breathing, flickering lights). Seeded from the scene's seed and the object's name, apart from
// the game's generator, so that a camera's motion never changes which packs a seeded run deals.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Hash.h"
#include "engine/util/Random.h"

namespace sl {

inline Random PresentationRandom(const Component& c) {
  // A fixed hash of the name, so that the desktop and the browser builds breathe alike.
  const auto name = static_cast<uint32_t>(Fnv1a64(c.gameObject().name()));
  return Random(c.scene().options().seed ^ 0x6b8b4567u ^ name);
}

}  // namespace sl
