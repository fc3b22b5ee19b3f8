#pragma once
// The headless backend: no sound, exact bookkeeping. A voice runs until it has played its clip's
// length (at its pitch) in real time, while not paused; looping voices run until stopped. Every
// start is recorded, newest last, for tests.
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sl {

struct PlayedSound {
  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  Vec3 position;
  bool loop = false;
  bool oneShot = false;
  bool atPoint = false;
  const AudioSource* source = nullptr;
  double time = 0;  // real time of the start
};

class NullMixer : public AudioBackend {
 public:
  /// The history keeps the most recent starts; older ones are dropped in blocks past this.
  static constexpr size_t kHistoryLimit = 1024;

  // The history's room is taken once, so a long run's starts never allocate.
  NullMixer() { history_.reserve(kHistoryLimit); }

  void Start(VoiceId id, const VoiceDesc& voice, double now) override;
  void Stop(VoiceId id, double now) override;
  void SetPaused(VoiceId id, bool paused, double now) override;
  void SetParams(VoiceId id, float volume, float pitch, Vec3 position, double now) override;
  bool IsRunning(VoiceId id, double now) override;

  const std::vector<PlayedSound>& history() const { return history_; }
  /// Starts of the clip of that name still in the history.
  int CountPlayed(std::string_view clipName) const;
  /// Voices running at the last call.
  size_t runningCount() const { return voices_.size(); }
  void ClearHistory() { history_.clear(); }

 private:
  struct Voice {
    VoiceId id;
    float length;
    float pitch;
    float volume;
    bool loop;
    bool paused = false;
    double played = 0;  // clip seconds played
    double lastNow = 0;
  };
  Voice* Find(VoiceId id);
  static void Advance(Voice& v, double now);
  /// Drops voices that have ended by `now`.
  void Prune(double now);

  std::vector<Voice> voices_;
  std::vector<PlayedSound> history_;
};

}  // namespace sl
