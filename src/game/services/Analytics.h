#pragma once
// services/Analytics.h: starts the scene's analytics provider and sends the app's "activation"
// once the provider is initialised and at each resume. That is all a player's game sends. For
// balancing, `balancingEvents` (the program's --dev switch) adds "startup" on the first frame, from
// the game state's changes "stage_started", "stage_won", "stage_lost"; "continue" when the flow
// controller reports one (a continue and a restart both go from DEAD to INGAME); and "purchase"
// when an item's quantity rises. The preference "analytics" set to 0 turns it all off.
// Built by scene/ExtrasBuilder.cpp. The provider's completion may come from any thread: it only
// raises a flag, handled in Update.
#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/GameState.h"

namespace sl {

class Analytics : public Component {
 public:
  static constexpr const char* kPrefEnabled = "analytics";
  static Analytics* instance;

  void Awake() override;
  void OnDestroy() override;
  /// The flow controller continued the stage after a death.
  void OnContinue();
  void Update() override;
  void OnApplicationPause(bool paused) override;

  bool on() const { return on_; }

  /// The balancing events beside the activation; off unless the program starts with --dev.
  bool balancingEvents = false;

 private:
  void Send(const char* name, const nlohmann::json& params);
  /// Sends a balancing event, when they are on.
  void SendBalancing(const char* name, const nlohmann::json& params);
  void WatchGame();

  bool on_ = false;
  bool startupSeen_ = false;
  std::shared_ptr<std::atomic<bool>> initialised_ = std::make_shared<std::atomic<bool>>(false);
  bool activationSent_ = false;
  GameState lastState_ = GameState::MENU;
  bool continued_ = false;  // the next return to INGAME is the continue already sent
  std::vector<int32_t> lastQuantities_;
};

}  // namespace sl
