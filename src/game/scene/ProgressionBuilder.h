#pragma once
// Builds the progression screens into the interface: the skill tree manager and both trees with
// their gauges, the shop's tiles and bottom bar, the bag's slots, the no-ads mark and the options'
// "Delete save" control with its confirmation.
namespace sl {

struct SceneParts;

void BuildProgression(SceneParts& parts);

}  // namespace sl
