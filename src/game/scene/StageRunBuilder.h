#pragma once
// The stage run's pieces of the set: the scrolling of the background layers and the track.

namespace sl {

struct SceneParts;

/// Needs the set built first.
void BuildStageRunSet(SceneParts& parts);

}  // namespace sl
