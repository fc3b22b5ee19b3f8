#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/GameSwitches.h"
#include "app/automation/AutomationSession.h"
#include "engine/scene/Scene.h"
#include "game/scene/GameScene.h"

namespace sl::app {

int RunHeadless(const AppOptions& options) {
  SceneOptions so;
  so.dataDir = options.dataDir;
  so.contentDir = ContentDir(options);
  so.seed = options.seed;
  so.screenWidth = options.width;
  so.screenHeight = options.height;
  Scene scene(so);

  if (!options.script.empty() || options.control) {
    // The session exists before the build, so `log` also reports what building the scene logged.
    AutomationSession session(scene, options.dt);
    scene.BeginLoad();
    BuildGameScene(scene);
    scene.EndLoad();
    ApplyGameSwitches(options);
    if (!options.script.empty()) return session.RunScriptFile(options.script, std::cout, std::cerr);
    return session.RunControlChannel(std::cin, std::cout);
  }

  scene.BeginLoad();
  BuildGameScene(scene);
  scene.EndLoad();
  ApplyGameSwitches(options);
  // Headless runs are for automation: without --frames there is no window to close, so run one frame.
  int frames = options.frames < 0 ? 1 : options.frames;
  for (int f = 0; f < frames; ++f) scene.Step(options.dt);
  scene.ApplicationQuit();
  return 0;
}

}  // namespace sl::app
