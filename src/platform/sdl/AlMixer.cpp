/*
 * Plays clips on a fixed pool of OpenAL sources. AddClip turns samples into a buffer, Play binds
 * it to a free or taken-over source, and the returned id combines the slot with a generation
 * count, so that an outdated id finds nothing. Two kinds of pause are tracked apart, heldByGame_
 * per voice and allHeld_ for the pool, and a paused voice resumes only when neither holds it. Open
 * comes before AddClip, since clips added without a device get no real buffer.
 */
#include "platform/sdl/AlMixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/util/Log.h"

namespace sl::sdl {

AlMixer::~AlMixer() {
  if (!device_) return;
  // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
  // source; the context stays current until both are gone.
  alSourceStopv(kVoices, sources_);
  alDeleteSources(kVoices, sources_);
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool AlMixer::Open() {
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    Log::Warning("No sound device: the game plays silently");
    return false;
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    Log::Warning("No sound device: the game plays silently");
    return false;
  }
  // Set only once the context is current, so a non-null device_ means OpenAL calls can be made.
  device_ = dev;
  context_ = ctx;
  alGenSources(kVoices, sources_);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return true;
}

int AlMixer::AddClip(const SynthClip& clip) {
  if (!device_) {
    // A placeholder keeps clip numbers in step with the order of the calls.
    buffers_.push_back(0);
    return static_cast<int>(buffers_.size()) - 1;
  }
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, AL_FORMAT_MONO16, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
  buffers_.push_back(b);
  return static_cast<int>(buffers_.size()) - 1;
}

int AlMixer::Slot(int voice) const {
  if (voice < 0) return -1;
  int slot = voice % kVoices;
  // Voice 69 is slot 5, generation 2; after the slot's next Play the generation is 3 and 69 gives
  // -1.
  return generation_[slot] == static_cast<uint32_t>(voice / kVoices) ? slot : -1;
}

int AlMixer::Play(int clip, float volume, float pitch, bool loop, const Vec3* position) {
  if (!device_ || clip < 0 || clip >= static_cast<int>(buffers_.size())) return -1;
  int slot = -1;
  for (int i = 0; i < kVoices && slot < 0; ++i) {
    ALint state = 0;
    alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) slot = i;
  }
  if (slot < 0) {  // every voice busy: take the oldest one-shot; music and engine loops keep going
    uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < kVoices; ++i)
      if (!looping_[i] && startedAt_[i] < oldest) {
        oldest = startedAt_[i];
        slot = i;
      }
    if (slot < 0) return -1;
  }
  ALuint s = sources_[slot];
  // OpenAL does not let the buffer of a playing or paused source change, so a taken-over source is
  // stopped first.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<size_t>(clip)]));
  alSourcef(s, AL_GAIN, std::max(0.0f, volume));
  alSourcef(s, AL_PITCH, std::clamp(pitch, 0.05f, 4.0f));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  if (position) {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(s, AL_POSITION, position->x, position->y, -position->z);  // AL is right-handed
    alSourcef(s, AL_REFERENCE_DISTANCE, 5);
  } else {
    // Zero offset relative to the listener, so the sound stays the same however the listener
    // moves.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
  }
  alSourcePlay(s);
  // A voice begun while everything is held waits; PauseAll(false) starts it, since heldByGame_ is
  // cleared next.
  if (allHeld_) alSourcePause(s);
  heldByGame_[slot] = false;
  // Counted up before the id is built: slot 5's first voice is 1 * 32 + 5 = 37, and the id of a
  // taken-over voice stops matching.
  ++generation_[slot];
  startedAt_[slot] = ++starts_;
  looping_[slot] = loop;
  return static_cast<int>(generation_[slot]) * kVoices + slot;
}

void AlMixer::SetVoice(int voice, float volume, float pitch) {
  int slot = Slot(voice);
  if (!device_ || slot < 0) return;
  alSourcef(sources_[slot], AL_GAIN, std::max(0.0f, volume));
  alSourcef(sources_[slot], AL_PITCH, std::clamp(pitch, 0.05f, 4.0f));
}

void AlMixer::Stop(int voice) {
  int slot = Slot(voice);
  if (!device_ || slot < 0) return;
  alSourceStop(sources_[slot]);
  looping_[slot] = false;
  heldByGame_[slot] = false;
}

void AlMixer::Pause(int voice, bool paused) {
  int slot = Slot(voice);
  if (!device_ || slot < 0) return;
  // Recorded even while PauseAll holds the source, so that the later resume follows the game's
  // latest request.
  heldByGame_[slot] = paused;
  ALint state = 0;
  alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING)
    alSourcePause(sources_[slot]);
  else if (!paused && !allHeld_ && state == AL_PAUSED)
    alSourcePlay(sources_[slot]);  // on from where it was
}

float AlMixer::Offset(int voice) const {
  int slot = Slot(voice);
  if (!device_ || slot < 0) return 0;
  ALfloat seconds = 0;
  alGetSourcef(sources_[slot], AL_SEC_OFFSET, &seconds);
  return seconds;
}

bool AlMixer::IsPlaying(int voice) const {
  int slot = Slot(voice);
  if (!device_ || slot < 0) return false;
  ALint state = 0;
  alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void AlMixer::SetListener(Vec3 p, Vec3 f, Vec3 u) {
  if (!device_) return;
  alListener3f(AL_POSITION, p.x, p.y, -p.z);
  // Forward then up, with z negated as for positions to match OpenAL's right-handed axes.
  ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void AlMixer::PauseAll(bool paused) {
  allHeld_ = paused;
  if (!device_) return;
  for (int i = 0; i < kVoices; ++i) {
    ALint state = 0;
    alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING)
      alSourcePause(sources_[i]);
    else if (!paused && state == AL_PAUSED && !heldByGame_[i])
      alSourcePlay(sources_[i]);
  }
}

}  // namespace sl::sdl
