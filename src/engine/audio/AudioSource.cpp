/*
 * Turns the component's fields into voice descriptions and hands them to the scene's Audio
 * service, which owns the voices. The source itself remembers only main_, the id of the clip's
 * current voice, and paused_, which covers the whole source. One-shot ids are not kept, so those
 * voices can be reached only through the calls that take the source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"

namespace sl {

VoiceDesc AudioSource::Describe(const AudioClipPtr& c, bool oneShot) const {
  VoiceDesc d;
  d.clip = c;
  d.volume = effectiveVolume();
  d.pitch = pitch;
  d.loop = loop && !oneShot;
  d.spatial = spatial;
  d.position = transform().position();
  d.oneShot = oneShot;
  d.source = this;
  return d;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!clip) {
    Log::Warning("Play on an audio source with no clip");
    return;
  }
  Audio& audio = scene().audio();
  // Only the clip's old voice is replaced; one-shots play on. If the source was paused, they
  // resume here too, since the pause belongs to the source.
  if (main_) audio.StopVoice(main_);
  if (paused_) {
    paused_ = false;
    audio.PauseSource(*this, false);
  }
  main_ = audio.StartVoice(Describe(clip, false));
}

void AudioSource::Stop() {
  scene().audio().StopSource(*this);
  // Voice ids start at 1, so 0 means no clip voice.
  main_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  scene().audio().PauseSource(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  scene().audio().PauseSource(*this, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!c) {
    Log::Warning("PlayOneShot with no clip");
    return;
  }
  VoiceDesc d = Describe(c, true);
  d.volume *= volumeScale;
  scene().audio().StartVoice(d, volumeScale);
}

bool AudioSource::isPlaying() const {
  return !paused_ && isActiveAndEnabled() && scene().audio().IsSourcePlaying(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { scene().audio().StopSource(*this); }

}  // namespace sl
