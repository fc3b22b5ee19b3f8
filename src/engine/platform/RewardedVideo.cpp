/*
 * Simulates a rewarded-video network with a small state machine per slot: Load marks it loading,
 * Pump makes it loaded or reports a failure, Show marks it showing, and a later Pump ends the
 * video and emits its events. The countdown variant reuses all of this but holds one slot back
 * from the per-frame advance until its time runs out or the video is closed. Scripted outcomes are
 * shared by the slots and used once.
 */
#include "engine/platform/RewardedVideo.h"

namespace sl {

bool ParseVideoOutcome(std::string_view text, VideoOutcome& out) {
  if (text == "watched")
    out = VideoOutcome::Watched;
  else if (text == "closed")
    out = VideoOutcome::Closed;
  else if (text == "left")
    out = VideoOutcome::Left;
  else if (text == "fail")
    out = VideoOutcome::Fail;
  else
    return false;
  return true;
}

const char* VideoEventName(VideoEvent e) {
  switch (e) {
    case VideoEvent::Loaded:
      return "loaded";
    case VideoEvent::FailedToLoad:
      return "failedToLoad";
    case VideoEvent::Rewarded:
      return "rewarded";
    case VideoEvent::Closed:
      return "closed";
    case VideoEvent::LeftApplication:
      return "leftApplication";
  }
  return "?";
}

// Slots are numbered from 1, so slot 2 is slots_[1]; a number out of range gives null, which the
// public calls treat as nothing to do.
HeadlessRewardedVideo::Slot* HeadlessRewardedVideo::At(int slot) {
  return slot >= 1 && slot <= kSlots ? &slots_[slot - 1] : nullptr;
}
const HeadlessRewardedVideo::Slot* HeadlessRewardedVideo::At(int slot) const {
  return slot >= 1 && slot <= kSlots ? &slots_[slot - 1] : nullptr;
}

void HeadlessRewardedVideo::Initialize(const std::string& appId, Listener listener) {
  appId_ = appId;
  listener_ = std::move(listener);
}

void HeadlessRewardedVideo::Load(int slot, const std::string& unitId) {
  Slot* s = At(slot);
  // A slot whose video is showing refuses a new load. A slot already loaded gives up its video and
  // must wait for the next Pump again.
  if (!s || s->showing) return;
  s->loading = true;
  s->loaded = false;
  s->unitId = unitId;
}

bool HeadlessRewardedVideo::IsLoaded(int slot) const {
  const Slot* s = At(slot);
  return s && s->loaded;
}

void HeadlessRewardedVideo::Show(int slot) {
  Slot* s = At(slot);
  if (!s || !s->loaded) return;
  s->loaded = false;
  s->showing = true;
}

VideoOutcome HeadlessRewardedVideo::TakeShowOutcome() {
  VideoOutcome o = nextShow_;
  nextShow_ = VideoOutcome::Watched;
  return o;
}

void HeadlessRewardedVideo::Finish(int slot, VideoOutcome outcome) {
  Slot* s = At(slot);
  if (!s || !s->showing) return;
  // Cleared before the events go out, so a listener may call Load for this slot from inside its
  // callback.
  s->showing = false;
  if (outcome == VideoOutcome::Watched) {
    Emit(slot, VideoEvent::Rewarded);
    Emit(slot, VideoEvent::Closed);
  } else if (outcome == VideoOutcome::Left) {
    Emit(slot, VideoEvent::LeftApplication);
  } else {
    Emit(slot, VideoEvent::Closed);
  }
}

void HeadlessRewardedVideo::Pump(float /*unscaledSeconds*/) {
  for (int slot = 1; slot <= kSlots; ++slot) Advance(slot);
}

void HeadlessRewardedVideo::Advance(int slot) {
  Slot& s = *At(slot);
  if (s.showing) {
    Finish(slot, TakeShowOutcome());
  } else if (s.loading) {
    s.loading = false;
    // The first slot to complete a load uses up the scripted failure: with both loading, slot 1
    // fails and slot 2 loads.
    if (nextLoadFails_) {
      nextLoadFails_ = false;
      Emit(slot, VideoEvent::FailedToLoad);
    } else {
      s.loaded = true;
      Emit(slot, VideoEvent::Loaded);
    }
  }
}

bool HeadlessRewardedVideo::ScriptNextOutcome(VideoOutcome outcome) {
  // A failure belongs to the next load and the others to the next show, so one of each can be
  // pending together.
  if (outcome == VideoOutcome::Fail)
    nextLoadFails_ = true;
  else
    nextShow_ = outcome;
  return true;
}

const std::string& HeadlessRewardedVideo::lastUnitId(int slot) const {
  static const std::string none;
  const Slot* s = At(slot);
  return s ? s->unitId : none;
}

void CountdownRewardedVideo::Show(int slot) {
  // Only one countdown can run at a time; a second Show is ignored and its slot stays loaded.
  if (!IsLoaded(slot) || countingSlot_ != 0) return;
  HeadlessRewardedVideo::Show(slot);
  // A video meant to be watched counts down; a scripted early end is left for the next Pump.
  if (nextShow_ == VideoOutcome::Watched) {
    TakeShowOutcome();
    countingSlot_ = slot;
    left_ = kSeconds;
  }
}

void CountdownRewardedVideo::Pump(float unscaledSeconds) {
  if (countingSlot_ != 0) {
    // With frames of 0.5 seconds, the 5 second countdown reaches zero at the tenth Pump, which
    // reports the reward.
    left_ -= unscaledSeconds;
    if (left_ <= 0) EndCountdown(VideoOutcome::Watched);
  }
  // The counting slot is skipped because Advance would end its showing video at once. The other
  // slot still loads meanwhile.
  for (int slot = 1; slot <= kSlots; ++slot)
    if (slot != countingSlot_) Advance(slot);
}

std::optional<VideoOnScreen> CountdownRewardedVideo::onScreen() const {
  if (countingSlot_ == 0) return std::nullopt;
  return VideoOnScreen{countingSlot_, left_, kSeconds};
}

void CountdownRewardedVideo::CloseOnScreen() {
  if (countingSlot_ != 0) EndCountdown(VideoOutcome::Closed);
}

void CountdownRewardedVideo::EndCountdown(VideoOutcome outcome) {
  // The countdown is cleared before Finish calls the listener, so a Show made from that callback
  // is not refused as a second countdown.
  const int slot = countingSlot_;
  countingSlot_ = 0;
  left_ = 0;
  Finish(slot, outcome);
}

}  // namespace sl
