/*
 * Reports the game's progress to the analytics provider by watching state rather than being told
 * of it. Awake reads the preference and starts the provider; from then on Update compares the
 * game's state and item quantities with those remembered from the frame before and sends an event
 * for each difference that matters. A continue is the exception, since it has to be reported
 * through OnContinue.
 */
#include "game/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/platform/AnalyticsProvider.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/progression/Item.h"

namespace sl {

Analytics* Analytics::instance = nullptr;

void Analytics::Awake() {
  instance = this;
  on_ = scene().prefs().GetInt(kPrefEnabled, 1) != 0;
  if (!on_) return;
  // Shared, so a completion that arrives after this component is gone writes nothing freed.
  auto flag = initialised_;
  scene().analytics().Initialize([flag](bool ok) {
    if (ok) flag->store(true);
  });
}

void Analytics::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Must run before WatchGame sees the change to INGAME: the flag it sets makes that change count as
// a continue instead of a new start.
void Analytics::OnContinue() {
  const GameManager* gm = GameManager::instance;
  if (!on_ || !gm) return;
  SendBalancing("continue", {{"stage", gm->selectedStageID}});
  continued_ = true;
}

void Analytics::Update() {
  if (!on_) return;
  // On the first frame, so that the switch, set once the scene is built, has reached it.
  if (!startupSeen_) {
    startupSeen_ = true;
    SendBalancing("startup", nlohmann::json::object());
  }
  // Waits for both the completion's flag and the provider's own answer, then sends once; later
  // activations come from OnApplicationPause.
  if (!activationSent_ && initialised_->load() && scene().analytics().IsInitialized()) {
    activationSent_ = true;
    Send("activation", nlohmann::json::object());
  }
  WatchGame();
}

void Analytics::OnApplicationPause(bool paused) {
  if (on_ && !paused && scene().analytics().IsInitialized()) Send("activation", nlohmann::json::object());
}

void Analytics::Send(const char* name, const nlohmann::json& params) {
  scene().analytics().LogEvent(name, params);
}

void Analytics::SendBalancing(const char* name, const nlohmann::json& params) {
  if (balancingEvents) Send(name, params);
}

void Analytics::WatchGame() {
  const GameManager* gm = GameManager::instance;
  if (!gm) return;
  const GameState now = gm->currentState;
  if (now != lastState_) {
    const nlohmann::json stage = {{"stage", gm->selectedStageID}};
    // Resuming from PAUSED is not a start. DEAD to INGAME sends "stage_started" after a restart,
    // but nothing after a continue, which also uses up the flag so that the next restart counts
    // again.
    if (now == GameState::INGAME && lastState_ != GameState::PAUSED) {
      if (!continued_) SendBalancing("stage_started", stage);
      continued_ = false;
    } else if (now == GameState::WIN) {
      SendBalancing("stage_won", stage);
    } else if (now == GameState::DEAD) {
      SendBalancing("stage_lost", stage);
    }
    lastState_ = now;
  }
  // Items are bought in the shop by quantity; a rise in one is a purchase.
  if (lastQuantities_.size() != gm->items.size()) {
    lastQuantities_.clear();
    for (const Item* item : gm->items) lastQuantities_.push_back(item ? item->itemQty : 0);
    return;
  }
  for (size_t i = 0; i < gm->items.size(); ++i) {
    const Item* item = gm->items[i];
    const int32_t qty = item ? item->itemQty : 0;
    // Sends the rise, not the total: from 2 to 5 reports 3. A fall just lowers the baseline, so 5
    // to 4 and back to 5 reports 1.
    if (qty > lastQuantities_[i] && item)
      SendBalancing("purchase", {{"item", item->ID}, {"quantity", qty - lastQuantities_[i]}});
    lastQuantities_[i] = qty;
  }
}

}  // namespace sl
