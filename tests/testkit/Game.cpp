/*
 * Drives the game scene for tests through a harness that calls back into Build for each scene it
 * makes. Build fills the scene and keeps the resulting parts, which stay valid only until the next
 * Restart. The To... helpers enter play first when the state is not INGAME, so a test can call
 * them directly.
 */
#include "testkit/Game.h"

#include <stdexcept>

#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/PlayerMovement.h"
#include "game/scene/StateReport.h"
#include "game/stages/StageProgressManager.h"

namespace sl::testkit {

// Reads options_, not the moved-from argument. h_ is declared last, so options_ and parts_ already
// exist whenever the harness calls Build.
Game::Game(GameOptions options)
    : options_(std::move(options)),
      h_(HarnessOptions{.frameSeconds = options_.frameSeconds,
                        .build = [this](Scene& s) { Build(s); },
                        .contentDir = options_.contentDir}) {}

Game::~Game() = default;

void Game::Build(Scene& scene) {
  // Runs ahead of the builders, so files it writes are in place when they start.
  if (options_.before) options_.before(scene.storage().dataDir());
  parts_.reset();
  parts_.emplace(BuildScene(scene, options_.builders.empty() ? GameSceneBuilders() : options_.builders));
}

void Game::Restart() {
  // Build runs again for the new scene; clearing the hook keeps it from overwriting what the quit
  // saved.
  options_.before = {};
  parts_.reset();  // it points into the scene that goes
  h_.Restart();
}

GameManager& Game::gm() { return *GameManager::instance; }
FlowManager& Game::flow() { return *FlowManager::instance; }
PoolingManager& Game::pool() { return *PoolingManager::instance; }
PlayerMovement& Game::tank() { return *scene().FindWithTag("Player")->GetComponent<PlayerMovement>(); }

bool Game::Press(const std::string& name) {
  std::string error;
  const bool pressed = h_.driver().Press(name, error);
  EXPECT_TRUE(pressed) << name << ": " << error;
  return pressed;
}

SceneObject& Game::Find(const std::string& name) {
  SceneObject* o = scene().FindByName(name);
  if (!o) {
    // Records the failure before throwing, as a reference return has no empty value.
    ADD_FAILURE() << "no object named " << name;
    throw std::runtime_error("no object named " + name);
  }
  return *o;
}

bool Game::Shown(const std::string& name) { return Shown(scene().FindByName(name)); }

nlohmann::json Game::State() {
  nlohmann::json s;
  WriteGameState(scene(), s);
  return s;
}

void Game::EnterPlay() {
  scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);
  for (const char* button : {"buttonPlay", "ss_buttonPlay"}) {
    Seconds(1);
    Press(button);
  }
  Seconds(1);
  h_.Tap(0.5f, 0.5f);
  Seconds(1);
  ASSERT_EQ(gm().currentState, GameState::INGAME);
}

void Game::ToGameOver() {
  if (gm().currentState != GameState::INGAME) EnterPlay();
  flow().Die();
  Seconds(0.5f);
  ASSERT_EQ(gm().currentState, GameState::DEAD);
}

void Game::ToWin() {
  if (gm().currentState != GameState::INGAME) EnterPlay();
  // WIN is set before EndStage, then up to 8 seconds are allowed for the presentation.
  gm().currentState = GameState::WIN;
  StageProgressManager::instance->EndStage();
  ASSERT_TRUE(h_.Until([] { return StageProgressManager::instance->presentationDone(); }, 8))
      << "the win screen's presentation did not end";
}

}  // namespace sl::testkit
