#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/GameSwitches.h"
#include "app/automation/AutomationSession.h"
#include "app/replay/RunRecording.h"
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
  // Made before the scene: it keeps the saved files as the run finds them.
  std::unique_ptr<RunRecording> recording;
  if (!options.record.empty())
    recording = RunRecording::ToFile(options.record, options.dataDir, so.contentDir,
                                     !options.script.empty() ? "script"
                                     : options.control       ? "control"
                                                             : "headless");
  Scene scene(so);

  if (!options.script.empty() || options.control) {
    // The session exists before the build, so `log` also reports what building the scene logged.
    AutomationSession session(scene, options.dt);
    scene.BeginLoad();
    BuildGameScene(scene);
    scene.EndLoad();
    ApplyGameSwitches(options);
    if (recording) recording->Attach(scene, options.seed, options.dev, false);
    const int code = !options.script.empty() ? session.RunScriptFile(options.script, std::cout, std::cerr)
                                             : session.RunControlChannel(std::cin, std::cout);
    return FinishRecording(recording, code);
  }

  scene.BeginLoad();
  BuildGameScene(scene);
  scene.EndLoad();
  ApplyGameSwitches(options);
  if (recording) recording->Attach(scene, options.seed, options.dev, false);
  // Headless runs are for automation: without --frames there is no window to close, so run one frame.
  int frames = options.frames < 0 ? 1 : options.frames;
  for (int f = 0; f < frames; ++f) scene.Step(options.dt);
  scene.ApplicationQuit();
  return FinishRecording(recording, 0);
}

}  // namespace sl::app
