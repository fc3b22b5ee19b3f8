#pragma once
// The fixture for scene tests: a headless scene with a fixed frame time and seed, a temporary data
// folder, the log captured, and a driver for taps, swipes, keys and time. Restart() quits the scene
// (the quit saves run) and builds a new one on the same data folder, as a second launch would.
#include <functional>
#include <memory>

#include "engine/automation/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"
#include "testkit/TempDir.h"

namespace sl::testkit {

struct HarnessOptions {
  float frameSeconds = 1.0f / 60.0f;
  uint32_t seed = 1;
  /// Fills the scene (between BeginLoad and EndLoad, as a scene editor's load would).
  std::function<void(Scene&)> build;
  /// Empty: the repository's content folder.
  std::filesystem::path contentDir;
};

class SceneHarness {
 public:
  explicit SceneHarness(HarnessOptions options = {});
  ~SceneHarness();

  Scene& scene() { return *scene_; }
  SceneDriver& driver() { return driver_; }
  LogCapture& log() { return log_; }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  void Frames(int n) { driver_.Frames(n); }
  void Seconds(float s) { driver_.Seconds(s); }
  bool Until(const std::function<bool()>& done, float maxSeconds) { return driver_.Until(done, maxSeconds); }
  void Tap(float x, float y) { driver_.Tap(x, y); }
  void Swipe(SwipeDirection d) { driver_.Swipe(d); }
  void PressKey(Key k, bool shift = false) { driver_.PressKey(k, shift); }

  /// Quits (OnApplicationQuit runs) and starts a fresh scene on the same data folder.
  void Restart();

 private:
  std::unique_ptr<Scene> MakeScene();

  HarnessOptions options_;
  TempDir dataDir_;
  LogCapture log_;
  std::unique_ptr<Scene> scene_;
  SceneDriver driver_;
};

}  // namespace sl::testkit
