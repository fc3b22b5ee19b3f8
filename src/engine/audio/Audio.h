#pragma once
// The scene's sound service: the voices that play (a source's clip, its one-shots, one-shots at a
// point) and the backend that plays them. Headless it is a NullMixer; the front end plugs in its
// own with SetBackend. Sound runs in real time, on through a pause at time scale 0.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vec.h"

namespace sl {

class Time;
class NullMixer;
class AudioSource;

class Audio {
 public:
  explicit Audio(const Time& time);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Replaces the backend (voices playing on the old one are dropped); null restores a NullMixer.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  /// The backend when it is the headless one (tests read its history), else null.
  NullMixer* nullMixer() const;

  /// Told of every voice as it starts, whatever the backend (automation lists the sounds a run
  /// plays); one observer, null removes it.
  using StartObserver = std::function<void(const VoiceDesc&)>;
  void SetStartObserver(StartObserver observer) { startObserver_ = std::move(observer); }

  /// Plays `clip` once at a world position, on no source. A null clip logs a warning.
  void PlayClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume = 1);

  /// Once per frame (the scene's step 6): hands the sources' current volume, pitch and position
  /// to their voices and forgets voices that ended.
  void Update();
  /// Voices started and not yet known to have ended.
  size_t voiceCount() const { return voices_.size(); }

  // For AudioSource.
  VoiceId StartVoice(const VoiceDesc& desc, float volumeScale = 1);
  void StopVoice(VoiceId id);
  bool IsVoiceRunning(VoiceId id);
  /// Whether any voice of `source` (its clip or a one-shot) runs and is not paused.
  bool IsSourcePlaying(const AudioSource& source);
  void StopSource(const AudioSource& source);
  void PauseSource(const AudioSource& source, bool paused);

 private:
  struct Voice {
    VoiceId id;
    const AudioSource* source;
    float volumeScale;
    bool paused = false;
  };
  double Now() const;
  /// Drops ended voices from the table.
  void Prune();
  void PushParams(const Voice& v);

  const Time& time_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  StartObserver startObserver_;
};

}  // namespace sl
