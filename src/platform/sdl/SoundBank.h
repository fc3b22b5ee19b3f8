#pragma once
// The game's sound clips by name, synthesised from content/sounds and held by the mixer. The
// synthesis runs on a worker thread while the first frame is made (nothing sounds before it); the
// clips reach the mixer on the frame thread, at the first question about a clip at the latest,
// which then waits for the worker, so every sound asked for is heard as it always was.
#include <filesystem>
#include <future>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/util/Log.h"
#include "platform/sdl/AlMixer.h"

namespace sl::sdl {

class SoundBank {
 public:
  explicit SoundBank(AlMixer& mixer) : mixer_(mixer) {}
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  /// Starts rendering every recipe of `folder` on a worker thread. The mixer may still be closed;
  /// it must be open (or known silent) before the first Finish.
  void StartLoading(const std::filesystem::path& folder);
  /// Waits for the worker, hands its clips to the mixer and writes what it would have logged;
  /// returns how many clips there are. Does nothing more once done.
  int Finish();
  /// Finish, when the worker is done already; never waits. True once the clips are in.
  bool FinishIfReady();
  /// StartLoading and Finish.
  int Load(const std::filesystem::path& folder);
  /// The mixer's clip index for `name`, or -1.
  int Find(const std::string& name);
  float Seconds(const std::string& name);
  AlMixer& mixer() { return mixer_; }

 private:
  using Clips = std::vector<std::pair<std::string, SynthClip>>;
  struct Work {
    Clips clips;
    std::vector<LogEntry> log;
  };
  AlMixer& mixer_;
  std::future<Work> pending_;
  std::unordered_map<std::string, int> clips_;
  std::unordered_map<std::string, float> seconds_;
};

}  // namespace sl::sdl
