#pragma once
#include <cstdint>

namespace sl {

/// The one game state, held in GameManager::currentState. Every part checks it before it acts.
enum class GameState : int32_t {
  MENU = 0,    ///< menus are shown; no stage runs
  INGAME = 1,  ///< a stage runs
  PAUSED = 2,  ///< play frozen (time scale 0), pause panel shown
  DEAD = 3,    ///< the tank was destroyed; game-over panel shown
  WIN = 4,     ///< the stage is complete; win panel shown
};

/// The enumeration name ("MENU", "INGAME", ...), for logs and tools.
constexpr const char* GameStateName(GameState s) {
  switch (s) {
    case GameState::MENU:
      return "MENU";
    case GameState::INGAME:
      return "INGAME";
    case GameState::PAUSED:
      return "PAUSED";
    case GameState::DEAD:
      return "DEAD";
    case GameState::WIN:
      return "WIN";
  }
  return "?";
}

}  // namespace sl
