#include "app/HeadlessRunner.h"

#include "engine/scene/Scene.h"

namespace sl::app {

int RunHeadless(const AppOptions& options) {
  SceneOptions so;
  so.dataDir = options.dataDir;
  so.contentDir = ContentDir(options);
  so.seed = options.seed;
  Scene scene(so);
  // Headless runs are for automation: without --frames there is no window to close, so run one frame.
  int frames = options.frames < 0 ? 1 : options.frames;
  for (int f = 0; f < frames; ++f) scene.Step(options.dt);
  scene.ApplicationQuit();
  return 0;
}

}  // namespace sl::app
