#pragma once
// Plays a replay back into a scene built from the replay's own start (seed, screen size, saved
// files): the recorded events go in before their frames, every frame runs with its recorded time
// step, and after every recorded check the scene's fingerprint is compared with the recorded one.
// Outside input is shut out while it plays (the scene is in playback).
//
//   Player player(scene, replay, fingerprint, sectionNames);
//   while (player.Next()) { ... render ... }
//   if (player.mismatch()) ...
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"

namespace sl {
class Scene;
}

namespace sl::replay {

/// The first check that did not hold: its frame and the sections whose hashes differ.
struct Mismatch {
  uint64_t frame = 0;
  uint64_t lastGoodFrame = 0;  // the check before it that held (0: the start)
  std::vector<std::string> sections;
};

class Player {
 public:
  using Fingerprint = std::function<std::vector<uint32_t>()>;

  /// `fingerprint` gives one hash per name of `sections` (the running game's own list; recorded
  /// sections it lacks are not compared).
  Player(Scene& scene, const Replay& replay, Fingerprint fingerprint, std::vector<std::string> sections);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  /// Runs the next recorded frame; false once the replay is over or a check failed.
  bool Next();
  /// Runs every frame that is left.
  void RunToEnd();

  bool done() const { return done_; }
  const std::optional<Mismatch>& mismatch() const { return mismatch_; }
  uint64_t frame() const { return frame_; }
  /// Checks compared so far, the end's included.
  uint64_t checksPassed() const { return checksPassed_; }
  /// The run reached the recorded end and its final fingerprint held.
  bool endHeld() const { return endHeld_; }

 private:
  void Settle();
  void Apply(const Event& event);
  bool Compare(const Check& check);

  Scene& scene_;
  const Replay& replay_;
  Fingerprint fingerprint_;
  std::vector<std::string> sections_;
  size_t entry_ = 0;
  uint64_t leftInRun_ = 0;
  float dt_ = 0;
  uint64_t frame_ = 0;
  uint64_t lastGood_ = 0;
  uint64_t checksPassed_ = 0;
  bool done_ = false;
  bool endHeld_ = false;
  std::optional<Mismatch> mismatch_;
};

}  // namespace sl::replay
