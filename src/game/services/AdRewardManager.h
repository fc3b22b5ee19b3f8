#pragma once
// services/AdRewardManager.h: the two rewarded-video slots. Slot 1 doubles the stage's experience
// on the win screen, slot 2 continues a lost stage from the game-over screen. Both load at start;
// a slot's control shows its video when one is loaded; the network's events are queued (they may
// come from any thread) and handled here, on the main thread, in Update. Built by
// scene/ExtrasBuilder.cpp; the network is the scene's RewardedVideoProvider.
//
// Beyond the plain flow: a failed load is retried a few times after a delay, so one bad load does not
// leave the game-over offer dead for the run; and a continue reward that arrives once the player has
// given up, restarted or left the game-over screen only reloads the slot.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Component.h"

namespace sl {

class AdRewardManager : public Component {
 public:
  static constexpr int kLoadRetries = 3;
  static constexpr float kRetrySeconds = 2;  // real time: the game-over screen may stop time

  enum class SlotState { EMPTY, LOADING, LOADED, SHOWN };
  /// One slot as the game tracks it; the network keeps the video itself.
  struct VideoSlot {
    int number = 1;
    SlotState state = SlotState::EMPTY;
    int loads = 0;     // requests sent since the start
    int failures = 0;  // failed loads since the start
    int retriesLeft = kLoadRetries;
    float retryIn = -1;  // seconds to the next retry; negative: none pending
    int rewards = 0;
  };

  static AdRewardManager* instance;

  bool test = true;
  std::string androidIDTest;
  std::string androidVideoIDTest;
  std::string iosIDTest;
  std::string iosVideoTest;
  std::string androidID;
  std::string androidVideo1ID;
  std::string androidVideo2ID;
  std::string iosID;
  std::string iosVideo1ID;
  std::string iosVideo2ID;
  VideoSlot rewardBasedVideo{1};
  VideoSlot rewardBasedVideo2{2};

  /// Build settings: ids and test mode (neutral defaults; a store build sets its own).
  AdRewardManager();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowVideo();
  void ShowVideo2();
  void RequestRewardBasedVideo();
  void RequestRewardBasedVideo2();
  void Reward1();
  void Reward2();

  /// Events received and not yet handled (the state report).
  size_t pendingEvents() const;

 private:
  void Show(VideoSlot& slot);
  void Request(VideoSlot& slot);
  void Handle(int slot, VideoEvent event);
  VideoSlot* SlotFor(int number);

  mutable std::mutex mutex_;
  std::vector<std::pair<int, VideoEvent>> pending_;  // filled by the network's listener
  std::vector<std::pair<int, VideoEvent>> handling_;
};

const char* SlotStateName(AdRewardManager::SlotState s);

}  // namespace sl
