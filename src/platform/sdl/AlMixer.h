#pragma once
// Sound output through OpenAL Soft: clips as buffers and a fixed pool of voices. Without a sound
// device every call is a silent no-op after one warning, and the game plays on.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "platform/sdl/SoundSynth.h"

namespace sl::sdl {

class AlMixer {
 public:
  static constexpr int kVoices = 32;
  AlMixer() = default;
  ~AlMixer();
  AlMixer(const AlMixer&) = delete;
  AlMixer& operator=(const AlMixer&) = delete;

  /// Opens the default device; false (and one warning) when there is none.
  bool Open();
  bool silent() const { return device_ == nullptr; }
  /// Uploads a clip; returns its index (also when silent, so names still resolve).
  int AddClip(const SynthClip& clip);
  /// Starts a voice; `position` null plays it unpositioned. Returns a voice id or -1 (silent,
  /// bad clip). When all voices are busy the oldest one-shot is taken over.
  int Play(int clip, float volume, float pitch, bool loop, const Vec3* position = nullptr);
  void SetVoice(int voice, float volume, float pitch);
  void Stop(int voice);
  /// Holds a voice where it is, or lets it go on from there (the game paused its source).
  void Pause(int voice, bool paused);
  /// Playing or held, by the game or by PauseAll.
  bool IsPlaying(int voice) const;
  /// Seconds into the voice's clip; 0 for an ended or unknown voice.
  float Offset(int voice) const;
  void SetListener(Vec3 position, Vec3 forward, Vec3 up);
  /// Holds or resumes every voice (the window was minimised or restored). Resuming leaves the
  /// voices the game itself paused held.
  void PauseAll(bool paused);

 private:
  int Slot(int voice) const;
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::vector<unsigned> buffers_;
  unsigned sources_[kVoices] = {};
  uint32_t generation_[kVoices] = {};
  uint64_t startedAt_[kVoices] = {};
  bool looping_[kVoices] = {};
  bool heldByGame_[kVoices] = {};
  bool allHeld_ = false;
  uint64_t starts_ = 0;
};

}  // namespace sl::sdl
