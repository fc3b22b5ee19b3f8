/*
 * Maps the engine's voice ids to mixer voices and keeps enough timing to tell when a sound is
 * over. Start records an entry in voices_, the other calls look it up and ignore unknown ids, and
 * Stop or an IsRunning query that finds the sound ended removes it. Without a sound device the
 * time in endsAt decides instead of the mixer.
 */
#include "platform/sdl/AlAudioBackend.h"

#include "engine/util/Log.h"

namespace sl::sdl {

void AlAudioBackend::Start(VoiceId id, const VoiceDesc& v, double now) {
  const std::string& name = v.clip->recipe.empty() ? v.clip->name : v.clip->recipe;
  int clip = bank_.Find(name);
  if (clip < 0) {
    Log::Warning("No sound recipe for clip: " + name);
    return;
  }
  Playing p;
  p.loop = v.loop;
  // Half pitch doubles the time: a 2 s clip at 0.5 lasts 4 s. The floor keeps a zero pitch from
  // dividing by zero.
  p.length = bank_.Seconds(name) / (v.pitch > 0.05f ? v.pitch : 0.05f);
  p.endsAt = now + p.length;
  p.clip = clip;
  p.volume = v.volume;
  p.pitch = v.pitch;
  p.positioned = v.spatial || v.atPoint;
  p.position = v.position;
  p.voice = bank_.mixer().Play(clip, v.volume, v.pitch, v.loop, p.positioned ? &p.position : nullptr);
  voices_[id] = p;
}

void AlAudioBackend::Stop(VoiceId id, double) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  bank_.mixer().Stop(it->second.voice);
  voices_.erase(it);
}

void AlAudioBackend::SetPaused(VoiceId id, bool paused, double now) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Playing& p = it->second;
  if (paused == p.paused) return;
  // The voice is held where it is and goes on from there; a silent one keeps what was left of it.
  bank_.mixer().Pause(p.voice, paused);
  // While paused, endsAt holds the time left: 12 paused at 10 becomes 2, and resuming at 15 makes
  // it 17.
  if (paused)
    p.endsAt -= now;
  else
    p.endsAt += now;
  p.paused = paused;
}

void AlAudioBackend::SetParams(VoiceId id, float volume, float pitch, Vec3, double) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  it->second.pitch = pitch;
  bank_.mixer().SetVoice(it->second.voice, volume, pitch);
}

bool AlAudioBackend::IsRunning(VoiceId id, double now) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return false;
  const Playing& p = it->second;
  // Paused is tested first because endsAt is not a clock time then.
  bool running =
      p.paused || p.loop || (bank_.mixer().silent() ? now < p.endsAt : bank_.mixer().IsPlaying(p.voice));
  if (!running) voices_.erase(it);
  return running;
}

}  // namespace sl::sdl
