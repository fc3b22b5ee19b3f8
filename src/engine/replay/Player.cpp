/*
 * Replays a recording by walking its entries in order and stepping the scene once per recorded
 * frame. Settle does the work between two frames: it applies events and compares checks until it
 * has loaded a run of frames or nothing is left. The constructor calls it too, so events recorded
 * before the first frame are applied before the first step. A failed check ends the walk for good.
 */
#include "engine/replay/Player.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Scene.h"
#include "engine/util/Compat.h"
#include "engine/util/Random.h"

namespace sl::replay {

// Scene and replay are held by reference and must outlive the player.
Player::Player(Scene& scene, const Replay& replay, Fingerprint fingerprint, std::vector<std::string> sections)
    : scene_(scene), replay_(replay), fingerprint_(std::move(fingerprint)), sections_(std::move(sections)) {
  scene_.SetPlayback(true);
  Settle();
}

Player::~Player() { scene_.SetPlayback(false); }

bool Player::Next() {
  if (done_ || leftInRun_ == 0) return false;
  scene_.Step(dt_);
  --leftInRun_;
  ++frame_;
  Settle();
  return !mismatch_;
}

void Player::RunToEnd() {
  while (Next()) {
  }
}

void Player::Settle() {
  const auto& entries = replay_.entries;
  // A loaded run stops the walk, so the entries behind it wait until its last frame has been
  // stepped.
  while (leftInRun_ == 0 && entry_ < entries.size() && !mismatch_) {
    const Entry& e = entries[entry_++];
    if (const auto* run = std::get_if<FrameRun>(&e)) {
      leftInRun_ = run->count;
      dt_ = run->dt;
    } else if (const auto* ev = std::get_if<Event>(&e)) {
      Apply(*ev);
    } else if (const auto* check = std::get_if<Check>(&e)) {
      Compare(*check);
    }
  }
  if (mismatch_) {
    done_ = true;
    return;
  }
  if (leftInRun_ == 0 && entry_ >= entries.size()) {
    done_ = true;
    // Without an end record, endHeld_ stays false even though every entry was played.
    if (replay_.end) endHeld_ = Compare(replay_.end->check);
  }
}

void Player::Apply(const Event& e) {
  if (e.kind < static_cast<uint8_t>(InputEventKind::Count)) {
    scene_.input().ApplyRecorded({static_cast<InputEventKind>(e.kind), e.id, {e.x, e.y}});
    return;
  }
  switch (static_cast<SteerKind>(e.kind)) {
    case SteerKind::Pause:
      scene_.ReplayPause(true);
      break;
    case SteerKind::Resume:
      scene_.ReplayPause(false);
      break;
    case SteerKind::Reseed:
      scene_.random().Seed(compat::BitCast<uint32_t>(e.id));
      break;
    case SteerKind::Video:
      if (e.id >= 0 && e.id <= static_cast<int32_t>(VideoOutcome::Fail))
        scene_.rewardedVideo().ScriptNextOutcome(static_cast<VideoOutcome>(e.id));
      break;
    case SteerKind::Quit:
      scene_.ApplicationQuit();
      break;
  }
}

bool Player::Compare(const Check& check) {
  // With no fingerprint function there is nothing to compare, and the check counts as passed.
  const std::vector<uint32_t> now = fingerprint_ ? fingerprint_() : std::vector<uint32_t>{};
  Mismatch m;
  m.frame = check.frame;
  m.lastGoodFrame = lastGood_;
  const auto& recorded = replay_.header.sections;
  for (size_t i = 0; i < recorded.size() && i < check.hashes.size(); ++i) {
    // Sections are paired by name, not by index, so the running game may list them in another
    // order than the recording.
    for (size_t j = 0; j < sections_.size() && j < now.size(); ++j)
      if (sections_[j] == recorded[i] && now[j] != check.hashes[i]) m.sections.push_back(recorded[i]);
  }
  if (!m.sections.empty()) {
    mismatch_ = std::move(m);
    return false;
  }
  lastGood_ = check.frame;
  ++checksPassed_;
  return true;
}

}  // namespace sl::replay
