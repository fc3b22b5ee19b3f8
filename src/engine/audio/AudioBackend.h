#pragma once
// Where sounds actually play: the front end's mixer (OpenAL) or the headless NullMixer. The Audio
// service owns the voices and tells the backend about them; the backend says when a voice has
// ended. `now` is real time since start-up in seconds (sound runs on while the game is paused).
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vec.h"

namespace sl {

class AudioSource;

using VoiceId = uint64_t;

struct VoiceDesc {
  AudioClipPtr clip;  // never null
  float volume = 1;   // 0..1 and beyond; at or below 0 the voice is silent but still runs
  float pitch = 1;
  bool loop = false;
  bool spatial = false;  // 3D at `position`, else heard flat
  Vec3 position;
  bool oneShot = false;
  bool atPoint = false;  // PlayClipAtPoint: no source
  const AudioSource* source = nullptr;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(VoiceId id, const VoiceDesc& voice, double now) = 0;
  virtual void Stop(VoiceId id, double now) = 0;
  virtual void SetPaused(VoiceId id, bool paused, double now) = 0;
  /// Live changes of a voice's source (volume already includes mute and one-shot scale).
  virtual void SetParams(VoiceId id, float volume, float pitch, Vec3 position, double now) = 0;
  /// Whether the voice is still running at `now` (a paused voice is running).
  virtual bool IsRunning(VoiceId id, double now) = 0;
};

}  // namespace sl
