#pragma once
// The fixture for tests of the real game: the scene built by the game's own builder table (or a
// prefix of it) on a temporary data folder, driven as a player drives it (presses by name, taps,
// time), with the state report a script sees. The way into a stage, to the game-over screen and
// to the win screen is written here once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "game/scene/GameScene.h"
#include "game/scene/SceneParts.h"
#include "testkit/SceneHarness.h"

namespace sl {
class FlowManager;
class GameManager;
class PlayerMovement;
class PoolingManager;
}  // namespace sl

namespace sl::testkit {

struct GameOptions {
  /// Empty: every builder of the game.
  std::span<const SceneBuilder> builders;
  float frameSeconds = 1.0f / 60.0f;
  /// Runs on the data folder before every start (to write the files a test starts from).
  std::function<void(const std::filesystem::path& dataDir)> before;
  /// Empty: the repository's content folder.
  std::filesystem::path contentDir;
};

class Game {
 public:
  explicit Game(GameOptions options = {});
  virtual ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  SceneHarness& h() { return h_; }
  Scene& scene() { return h_.scene(); }
  LogCapture& log() { return h_.log(); }
  /// What the builders made in this start's scene.
  SceneParts& parts() { return *parts_; }
  GameManager& gm();
  FlowManager& flow();
  PoolingManager& pool();
  PlayerMovement& tank();

  void Frames(int n) { h_.Frames(n); }
  void Seconds(float s) { h_.Seconds(s); }
  /// Quits (the quit saves run) and starts again on the same data folder; `before` does not run
  /// again.
  void Restart();

  /// Presses the named button as a player would; the test fails (and false comes back) when it
  /// could not be pressed.
  bool Press(const std::string& name);
  /// The object of that name; the test fails (by an exception) when there is none.
  SceneObject& Find(const std::string& name);
  /// Whether the object of that name exists and is shown.
  bool Shown(const std::string& name);
  static bool Shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
  /// The whole state, as the `state` command reports it.
  nlohmann::json State();

  /// Start-up's wait for the main menu (a first start leaves the language panel by itself).
  void ToMenu() { Seconds(1); }
  /// From the start into play of the selected stage: the tutorial marked as seen (its freeze is
  /// not under test), the menu's and the stage select's play buttons, and the tap on the get-ready
  /// overlay. The test fails unless play runs.
  void EnterPlay();
  /// From play (entered first when not running) to the game-over screen: the tank dies.
  void ToGameOver();
  /// From play (entered first when not running) to the end of the win screen's presentation, as
  /// crossing the flag ends a stage.
  void ToWin();

 private:
  void Build(Scene& scene);

  GameOptions options_;
  std::optional<SceneParts> parts_;
  SceneHarness h_;
};

}  // namespace sl::testkit
