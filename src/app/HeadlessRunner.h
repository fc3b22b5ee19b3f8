#pragma once
#include "app/AppOptions.h"

namespace sl::app {

/// Runs the game without a window at a fixed frame time; returns the exit code.
int RunHeadless(const AppOptions& options);

}  // namespace sl::app
