#pragma once
// The stage run's pieces: the scrolling of the background layers and the track, the rain, the
// background the stage colours paint, the get-ready screen's missions, and the stage-complete
// screen's counts, stars and double-experience button, attached to the panels the interface built.

namespace sl {

struct SceneParts;

/// Needs the set and the interface built first.
void BuildStageRunSet(SceneParts& parts);

}  // namespace sl
