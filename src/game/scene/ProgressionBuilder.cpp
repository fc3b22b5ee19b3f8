/*
 * Runs the five fill steps of the progression screens in a fixed order.
 */
#include "game/scene/ProgressionBuilder.h"

#include "game/scene/screens/Screens.h"

namespace sl {

void BuildProgression(SceneParts& p) {
  screens::FillSkillTrees(p);
  screens::FillShop(p);
  screens::FillBag(p);
  screens::FillNoAdsMark(p);
  screens::FillDeleteSave(p);
}

}  // namespace sl
