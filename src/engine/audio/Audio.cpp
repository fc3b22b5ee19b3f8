/*
 * Keeps the list of current voices and passes starts, stops, pauses and parameter changes to a
 * mixer backend, stamped with real time since startup. The backend decides when a voice has ended:
 * pruning sends it the sources' live settings, then drops the voices it no longer reports as
 * running. Starting a voice and both queries prune first, so they need not wait for the next
 * Update.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace sl {

Audio::Audio(const Time& time) : time_(time), backend_(std::make_unique<NullMixer>()) {}
Audio::~Audio() = default;

double Audio::Now() const { return time_.realtimeSinceStartup(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Ids are not restarted for the new backend, so an id kept from before matches no later voice. A
  // null argument installs a NullMixer, which keeps backend_ usable.
  voices_.clear();
  backend_ = backend ? std::move(backend) : std::make_unique<NullMixer>();
}

NullMixer* Audio::nullMixer() const { return dynamic_cast<NullMixer*>(backend_.get()); }

void Audio::PlayClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume) {
  if (!clip) {
    Log::Warning("PlayClipAtPoint with no clip");
    return;
  }
  VoiceDesc d;
  d.clip = clip;
  d.volume = volume;
  d.spatial = true;
  d.position = position;
  d.oneShot = true;
  d.atPoint = true;
  StartVoice(d);
}

VoiceId Audio::StartVoice(const VoiceDesc& desc, float volumeScale) {
  Prune();
  VoiceId id = nextId_++;
  // The source is kept as a raw pointer that every prune reads, so it must outlive its voices or
  // stop them first.
  voices_.push_back(Voice{id, desc.source, volumeScale});
  backend_->Start(id, desc, Now());
  if (startObserver_) startObserver_(desc);
  return id;
}

void Audio::StopVoice(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  voices_.erase(it);
  backend_->Stop(id, Now());
}

bool Audio::IsVoiceRunning(VoiceId id) {
  Prune();
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

bool Audio::IsSourcePlaying(const AudioSource& source) {
  Prune();
  // A paused voice does not count here, though IsVoiceRunning still finds it.
  return std::any_of(voices_.begin(), voices_.end(),
                     [&source](const Voice& v) { return v.source == &source && !v.paused; });
}

void Audio::StopSource(const AudioSource& source) {
  double now = Now();
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source != &source) return false;
    backend_->Stop(v.id, now);
    return true;
  });
}

void Audio::PauseSource(const AudioSource& source, bool paused) {
  for (auto& v : voices_)
    if (v.source == &source && v.paused != paused) {
      v.paused = paused;
      backend_->SetPaused(v.id, paused, Now());
    }
}

void Audio::PushParams(const Voice& v) {
  if (!v.source) return;
  const AudioSource& s = *v.source;
  // The scale given at the start stays a factor: effective volume 0.5 with scale 0.5 sends 0.25.
  backend_->SetParams(v.id, s.effectiveVolume() * v.volumeScale, s.pitch, s.transform().position(), Now());
}

void Audio::Prune() {
  double now = Now();
  // The source's live settings first, so a pitch change shortens or lengthens what still plays.
  for (const auto& v : voices_) PushParams(v);
  std::erase_if(voices_, [&](const Voice& v) { return !backend_->IsRunning(v.id, now); });
}

void Audio::Update() { Prune(); }

}  // namespace sl
