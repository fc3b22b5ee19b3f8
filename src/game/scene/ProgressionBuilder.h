#pragma once
// Fills the progression screens once the catalogues are loaded: the skill tree manager and both
// trees, the shop's tiles and bottom bar, the bag's slots, the no-ads mark and the options'
// "Delete save" control (each in its screen's file under screens/).
namespace sl {

struct SceneParts;

void BuildProgression(SceneParts& parts);

}  // namespace sl
