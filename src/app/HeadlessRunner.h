#pragma once
#include "app/AppOptions.h"

namespace sl::app {

/// Runs the game scene without a window at a fixed frame time: --frames N frames (default 1), or the
/// commands of --script / --control. Returns the exit code (for scripts: 0 all held, 1 a line failed,
/// 2 the script could not be opened).
int RunHeadless(const AppOptions& options);

}  // namespace sl::app
