#pragma once
#include "app/AppOptions.h"

namespace sl::app {

/// Whether these options ask for a window: anything but --headless, except scripted and
/// controlled runs, which stay headless unless --window is given.
inline bool WantsWindow(const AppOptions& o) {
  if (o.headless) return false;
  if (o.window || o.fullscreen || o.benchRender || o.benchStartup || !o.screenshot.empty()) return true;
  return o.script.empty() && !o.control;
}

/// Runs the game in a window until it is closed or `--frames` have run; returns the exit code
/// (non-zero when the front end cannot start: no font, no GL ES 3).
int RunWindowed(const AppOptions& options);

}  // namespace sl::app
