/*
 * Keeps two rewarded-video slots loaded and turns the network's events into game rewards. The
 * listener only appends to a locked queue; Update pumps the provider, takes the queue, handles
 * each event, then counts down the retries. Showing a video grants nothing by itself: the reward
 * comes when a Rewarded event passes through Handle. Slots go back to loading through Request,
 * whether after a reward, a close or a failed load.
 */
#include "game/services/AdRewardManager.h"

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/util/Log.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/presentation/UIManager.h"
#include "game/stages/StageProgressManager.h"

namespace sl {

AdRewardManager* AdRewardManager::instance = nullptr;

const char* SlotStateName(AdRewardManager::SlotState s) {
  switch (s) {
    case AdRewardManager::SlotState::EMPTY:
      return "EMPTY";
    case AdRewardManager::SlotState::LOADING:
      return "LOADING";
    case AdRewardManager::SlotState::LOADED:
      return "LOADED";
    case AdRewardManager::SlotState::SHOWN:
      return "SHOWN";
  }
  return "?";
}

AdRewardManager::AdRewardManager()
    : test(SIXLANES_AD_TEST != 0),
      androidIDTest(SIXLANES_AD_TEST_APP_ID),
      androidVideoIDTest(SIXLANES_AD_TEST_VIDEO_ID),
      androidID(SIXLANES_AD_APP_ID),
      androidVideo1ID(SIXLANES_AD_VIDEO1_ID),
      androidVideo2ID(SIXLANES_AD_VIDEO2_ID) {}

void AdRewardManager::Awake() { ClaimInstance(instance, *this); }

void AdRewardManager::OnDestroy() { ReleaseInstance(instance, *this); }

void AdRewardManager::Start() {
  // The listener only queues: a network may call it from its own thread.
  scene().rewardedVideo().Initialize(test ? androidIDTest : androidID, [this](int slot, VideoEvent e) {
    std::lock_guard lock(mutex_);
    pending_.emplace_back(slot, e);
  });
  RequestRewardBasedVideo();
  RequestRewardBasedVideo2();
}

// The order matters: events the provider raises inside Pump are already queued when the swap below
// takes them, so they are handled in the same frame.
void AdRewardManager::Update() {
  const float dt = time().unscaledDeltaTime();
  scene().rewardedVideo().Pump(dt);
  {
    // The lock covers just the swap. Handling calls back into the provider, and a listener call
    // made from there would lock this non-recursive mutex again. Events queued during handling
    // wait for the next Update, and the loop never walks a vector that is growing.
    std::lock_guard lock(mutex_);
    handling_.swap(pending_);
  }
  for (auto [slot, e] : handling_) Handle(slot, e);
  handling_.clear();

  for (VideoSlot* s : {&rewardBasedVideo, &rewardBasedVideo2}) {
    // A negative value means no retry is pending. A failure handled above sets 2 seconds, and this
    // frame's step is already taken from it: with steps of 0.5 the request goes out in the fourth
    // Update, counting this one.
    if (s->retryIn < 0) continue;
    s->retryIn -= dt;
    if (s->retryIn <= 0) {
      s->retryIn = -1;
      Request(*s);
    }
  }
}

size_t AdRewardManager::pendingEvents() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

AdRewardManager::VideoSlot* AdRewardManager::SlotFor(int number) {
  return number == 1 ? &rewardBasedVideo : number == 2 ? &rewardBasedVideo2 : nullptr;
}

void AdRewardManager::ShowVideo() { Show(rewardBasedVideo); }
void AdRewardManager::ShowVideo2() { Show(rewardBasedVideo2); }

// Asks the provider rather than slot.state whether a video is ready, so the state becomes SHOWN
// only for a video that can be shown.
void AdRewardManager::Show(VideoSlot& slot) {
  // An empty slot shows nothing and its control stays as it was.
  if (!scene().rewardedVideo().IsLoaded(slot.number)) return;
  slot.state = SlotState::SHOWN;
  scene().rewardedVideo().Show(slot.number);
}

void AdRewardManager::RequestRewardBasedVideo() { Request(rewardBasedVideo); }
void AdRewardManager::RequestRewardBasedVideo2() { Request(rewardBasedVideo2); }

// In test mode both slots load the same unit; otherwise the slot number picks its own. Each call
// counts as a load, retries included.
void AdRewardManager::Request(VideoSlot& slot) {
  const std::string& unit = test ? androidVideoIDTest : slot.number == 1 ? androidVideo1ID : androidVideo2ID;
  slot.state = SlotState::LOADING;
  ++slot.loads;
  scene().rewardedVideo().Load(slot.number, unit);
}

void AdRewardManager::Handle(int number, VideoEvent e) {
  VideoSlot* slot = SlotFor(number);
  if (!slot) {
    Log::Warning("Rewarded video event for an unknown slot " + std::to_string(number));
    return;
  }
  switch (e) {
    case VideoEvent::Loaded:
      slot->state = SlotState::LOADED;
      // A successful load restores the full allowance, so the limit applies to failures in a row.
      // With 3 retries, the fourth failure in a row logs the warning and schedules nothing.
      slot->retriesLeft = kLoadRetries;
      break;
    case VideoEvent::FailedToLoad:
      slot->state = SlotState::EMPTY;
      ++slot->failures;
      if (slot->retriesLeft > 0) {
        --slot->retriesLeft;
        slot->retryIn = kRetrySeconds;
      } else {
        Log::Warning("Rewarded video slot " + std::to_string(number) + " failed to load; no more retries");
      }
      break;
    case VideoEvent::Rewarded:
      ++slot->rewards;
      if (number == 1)
        Reward1();
      else
        Reward2();
      break;
    case VideoEvent::Closed:
    case VideoEvent::LeftApplication:
      Request(*slot);
      break;
  }
}

void AdRewardManager::Reward1() {
  Log::Info("// DOUBLE THE PLAYER STAGE EXP");
  // DoubleExp pays once per completion, on the win screen only, and hides doubleExpButton.
  if (StageProgressManager* run = StageProgressManager::instance) {
    run->DoubleExp();
    SetShown(run->doubleExpButton, false);
  }
  RequestRewardBasedVideo();
}

void AdRewardManager::Reward2() {
  Log::Info("// CONTINUE GAME");
  // Only a player still on the game-over screen of a lost stage continues: a reward that arrives
  // after giving up, restarting or leaving would put the game back in play from elsewhere.
  const GameManager* gm = GameManager::instance;
  const UIManager* ui = UIManager::instance;
  // The state and the visible panel must both agree, and the null checks come first so that a
  // scene without either manager counts as not on game over. The slot is requested again below
  // whichever way this goes.
  const bool onGameOver = gm && gm->currentState == GameState::DEAD && ui && ui->GameOverPanel &&
                          ui->GameOverPanel->activeInHierarchy();
  if (!onGameOver)
    Log::Warning("Continue reward ignored: the game-over screen is no longer shown");
  else if (FlowManager* flow = Need(FlowManager::instance, "AdRewardManager", "a FlowManager"))
    flow->ContinueGame();
  RequestRewardBasedVideo2();
}

}  // namespace sl
