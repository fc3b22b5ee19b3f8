#pragma once
// The command-line switches that reach into the built game scene.
#include "app/AppOptions.h"
#include "game/presentation/KeyControls.h"
#include "game/services/Analytics.h"

namespace sl::app {

/// Call after the game scene is built.
inline void ApplyGameSwitches(const AppOptions& options) {
  // The switches reach what the scene has: a scene built without the keyboard's stand-ins or
  // analytics (a test's) has nothing of theirs to switch.
  if (KeyControls::instance) KeyControls::instance->devKeys = options.dev;
  if (Analytics::instance) Analytics::instance->balancingEvents = options.dev;
}

}  // namespace sl::app
