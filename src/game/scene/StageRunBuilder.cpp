#include "game/scene/StageRunBuilder.h"

#include "engine/scene/SceneObject.h"
#include "game/scene/SceneParts.h"
#include "game/stages/BGScroll.h"

namespace sl {

void BuildStageRunSet(SceneParts& p) {
  for (SceneObject* layer : p.set.bgLayers)
    if (layer) layer->AddComponent<BGScroll>();
  if (p.set.track) p.set.track->AddComponent<BGScroll>();
}

}  // namespace sl
