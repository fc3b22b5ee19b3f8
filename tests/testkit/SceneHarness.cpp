/*
 * Builds each scene from the same options and data folder, so a restarted scene finds what the
 * last one saved.
 */
#include "testkit/SceneHarness.h"

namespace sl::testkit {

// MakeScene() reads options_ and dataDir_, so both must stay declared before scene_, and scene_
// before driver_.
SceneHarness::SceneHarness(HarnessOptions options)
    : options_(std::move(options)), scene_(MakeScene()), driver_(*scene_, options_.frameSeconds) {}

SceneHarness::~SceneHarness() = default;

std::unique_ptr<Scene> SceneHarness::MakeScene() {
  SceneOptions so;
  so.dataDir = dataDir_.path();
  so.contentDir =
      options_.contentDir.empty() ? std::filesystem::path(SIXLANES_CONTENT_DIR) : options_.contentDir;
  so.seed = options_.seed;
  auto scene = std::make_unique<Scene>(so);
  if (options_.build) {
    scene->BeginLoad();
    options_.build(*scene);
    scene->EndLoad();
  }
  return scene;
}

void SceneHarness::Restart() {
  scene_->ApplicationQuit();
  scene_.reset();  // the old scene goes first: one scene at a time
  scene_ = MakeScene();
  // Until this call the driver is still bound to the destroyed scene.
  driver_.Rebind(*scene_);
}

}  // namespace sl::testkit
