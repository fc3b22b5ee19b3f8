#pragma once
// The engine's sound service played through OpenAL: each voice of the scene's Audio becomes a
// mixer voice of the clip synthesised from the recipe named by the clip (or its name).
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "platform/sdl/SoundBank.h"

namespace sl::sdl {

class AlAudioBackend : public AudioBackend {
 public:
  explicit AlAudioBackend(SoundBank& bank) : bank_(bank) {}
  void Start(VoiceId id, const VoiceDesc& voice, double now) override;
  void Stop(VoiceId id, double now) override;
  void SetPaused(VoiceId id, bool paused, double now) override;
  void SetParams(VoiceId id, float volume, float pitch, Vec3 position, double now) override;
  bool IsRunning(VoiceId id, double now) override;

 private:
  struct Playing {
    int voice = -1;     // mixer voice; -1 when silent
    double endsAt = 0;  // for silent voices: when the clip would have ended (while paused: time left)
    bool loop = false;
    bool paused = false;
    float length = 0;
    int clip = -1;
    float volume = 1, pitch = 1;
    bool positioned = false;
    Vec3 position;
  };
  SoundBank& bank_;
  std::unordered_map<VoiceId, Playing> voices_;
};

}  // namespace sl::sdl
