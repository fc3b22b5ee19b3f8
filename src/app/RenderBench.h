#pragma once
// --bench-render --field: the menu and the saturated field (game/scene/FieldFixture.h) drawn in the
// same window in one run, so their frame times compare on the same machine and moment.
#include "app/AppOptions.h"

#ifdef SIXLANES_HAS_SDL
namespace sl::sdl {
class FrontEnd;
}

namespace sl::app {

/// Frames of each part when --frames is not given.
inline constexpr int kFieldBenchFrames = 300;

/// Measures `--frames` (or kFieldBenchFrames) frames of the main menu and as many of the field
/// with the flame on, the two taking turns in rounds, and prints both medians, their ratio and the
/// draw calls. Every scene keeps its data in a scratch folder. `--screenshot` keeps the field's last
/// frame. Returns the exit code.
int RunFieldRenderBench(const AppOptions& options, sdl::FrontEnd& front);

}  // namespace sl::app
#endif
