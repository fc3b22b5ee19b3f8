#pragma once
// A sound player on an object. It plays its `clip` (Play, looping when `loop`), and any number of
// one-shots over it (PlayOneShot); volume, pitch and mute are the source's and apply live to
// everything it plays. isPlaying covers one-shots too, so "play only when not already playing"
// checks work on a source used for one-shots. Disabling the source or its object stops it; with
// `playOnAwake` it starts its clip each time it is enabled.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace sl {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;
  /// 3D at the object's position; otherwise heard flat (the default, as for effects and music).
  bool spatial = false;

  /// (Re)starts `clip` from its beginning. Logs a warning on a disabled source or without a clip.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once on top of whatever plays, at volume × `volumeScale`.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// The effective volume now: 0 when muted.
  float effectiveVolume() const { return mute ? 0 : volume; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VoiceDesc Describe(const AudioClipPtr& c, bool oneShot) const;
  VoiceId main_ = 0;
  bool paused_ = false;
};

}  // namespace sl
