#pragma once
// The rewarded-video network as the game sees it: an app id to start with, one video per slot, and
// the events a network reports per slot. A real SDK plugs in behind RewardedVideoProvider; the game
// never sees which one runs. Events may arrive on any thread (SDKs call back on their own): the
// listener must only queue them. The shipped providers are local and need no network.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

enum class VideoEvent { Loaded, FailedToLoad, Rewarded, Closed, LeftApplication };

/// What the next local video does: watched to the end (reward, then closed), closed early (no
/// reward), the user left the application through it, or the next load fails.
enum class VideoOutcome { Watched, Closed, Left, Fail };

/// A video that the game itself draws over the screen (a local provider in a window): its slot, the
/// seconds left of its countdown and the countdown's full length.
struct VideoOnScreen {
  int slot = 0;
  float secondsLeft = 0;
  float length = 0;
};

/// "watched", "closed", "left", "fail".
bool ParseVideoOutcome(std::string_view text, VideoOutcome& out);
const char* VideoEventName(VideoEvent e);

class RewardedVideoProvider {
 public:
  using Listener = std::function<void(int slot, VideoEvent event)>;
  virtual ~RewardedVideoProvider() = default;

  /// Starts the network with the app id; `listener` receives every slot's events from now on.
  virtual void Initialize(const std::string& appId, Listener listener) = 0;
  /// Requests a video for `slot` (1 or 2) with a unit id; Loaded or FailedToLoad follows.
  virtual void Load(int slot, const std::string& unitId) = 0;
  virtual bool IsLoaded(int slot) const = 0;
  /// Shows the slot's loaded video; Rewarded / Closed / LeftApplication follow.
  virtual void Show(int slot) = 0;
  /// Called every frame on the main thread with the real time that passed (local providers advance
  /// here; an SDK needs nothing).
  virtual void Pump(float /*unscaledSeconds*/) {}
  /// Sets what the next video shown (watched, closed, left) or loaded (fail) does; false when the
  /// provider is a real network that cannot be scripted.
  virtual bool ScriptNextOutcome(VideoOutcome /*outcome*/) { return false; }
  /// The unit id of the slot's latest load ("" before any), for tests and the state report.
  virtual const std::string& lastUnitId(int slot) const = 0;
  /// The video the game must draw, if any (an SDK draws its own: never).
  virtual std::optional<VideoOnScreen> onScreen() const { return std::nullopt; }
  /// The close control of a video the game draws: ends it now; before its countdown ran out, the
  /// video is closed early and gives no reward.
  virtual void CloseOnScreen() {}
};

/// The headless network: a load completes at the next Pump, a shown video ends at the next Pump
/// (watched: Rewarded, then Closed). Deterministic, so tests and scripts can rely on frame counts.
class HeadlessRewardedVideo : public RewardedVideoProvider {
 public:
  void Initialize(const std::string& appId, Listener listener) override;
  void Load(int slot, const std::string& unitId) override;
  bool IsLoaded(int slot) const override;
  void Show(int slot) override;
  void Pump(float unscaledSeconds) override;
  bool ScriptNextOutcome(VideoOutcome outcome) override;
  const std::string& lastUnitId(int slot) const override;

  const std::string& appId() const { return appId_; }

 protected:
  struct Slot {
    bool loading = false, loaded = false, showing = false;
    std::string unitId;
  };
  static constexpr int kSlots = 2;
  Slot* At(int slot);
  const Slot* At(int slot) const;
  void Emit(int slot, VideoEvent e) {
    if (listener_) listener_(slot, e);
  }
  /// Completes the slot's pending load or ends its shown video.
  void Advance(int slot);
  /// Ends a shown video with `outcome`.
  void Finish(int slot, VideoOutcome outcome);
  /// The outcome of the next show (and clears the script).
  VideoOutcome TakeShowOutcome();

  Listener listener_;
  std::string appId_;
  Slot slots_[kSlots];
  VideoOutcome nextShow_ = VideoOutcome::Watched;
  bool nextLoadFails_ = false;
};

/// The window's network: loads as headless, but a shown video runs a countdown of `kSeconds` real
/// seconds on screen (the game draws it from onScreen()). When the countdown runs out: Rewarded,
/// then Closed. The close control before that: Closed alone. A scripted closed or left outcome
/// still ends the next video at the next Pump, so scripts work with a window too.
class CountdownRewardedVideo : public HeadlessRewardedVideo {
 public:
  static constexpr float kSeconds = 5;

  void Show(int slot) override;
  void Pump(float unscaledSeconds) override;
  std::optional<VideoOnScreen> onScreen() const override;
  void CloseOnScreen() override;

 private:
  void EndCountdown(VideoOutcome outcome);

  int countingSlot_ = 0;  // 0: no countdown runs
  float left_ = 0;
};

}  // namespace sl
