/*
 * Simulates playback by counting clip seconds for each voice instead of producing sound. Time
 * moves only when a call brings a new `now`: Advance adds what has passed since the voice's last
 * update, and Prune then drops finished voices. The start history is separate, so a voice that has
 * ended or was stopped is still listed there.
 */
#include "engine/audio/NullMixer.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

// Pitch 0 would make a voice last for ever; real mixers clamp similarly.
constexpr float kMinPitch = 0.01f;

}  // namespace

NullMixer::Voice* NullMixer::Find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void NullMixer::Advance(Voice& v, double now) {
  // At pitch 2, half a real second plays one clip second. A negative pitch counts by its size.
  if (!v.paused && now > v.lastNow) v.played += (now - v.lastNow) * std::max(std::fabs(v.pitch), kMinPitch);
  // Moves on during a pause too, or the paused time would be counted after resuming.
  v.lastNow = now;
}

void NullMixer::Prune(double now) {
  std::erase_if(voices_, [now](Voice& v) {
    Advance(v, now);
    return !v.loop && v.played >= v.length;
  });
}

void NullMixer::Start(VoiceId id, const VoiceDesc& d, double now) {
  // At 1024 entries the oldest 512 go, so 513 remain after this start.
  if (history_.size() >= kHistoryLimit)
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
  history_.push_back({d.clip, d.volume, d.pitch, d.position, d.loop, d.oneShot, d.atPoint, d.source, now});
  voices_.push_back(Voice{id, d.clip ? d.clip->length : 0, d.pitch, d.volume, d.loop, false, 0, now});
  Prune(now);
}

void NullMixer::Stop(VoiceId id, double) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void NullMixer::SetPaused(VoiceId id, bool paused, double now) {
  if (Voice* v = Find(id)) {
    Advance(*v, now);
    v->paused = paused;
  }
}

void NullMixer::SetParams(VoiceId id, float volume, float pitch, Vec3, double now) {
  if (Voice* v = Find(id)) {
    // The time so far is settled at the old pitch before the new one applies.
    Advance(*v, now);
    v->volume = volume;
    v->pitch = pitch;
  }
}

bool NullMixer::IsRunning(VoiceId id, double now) {
  Prune(now);
  return Find(id) != nullptr;
}

int NullMixer::CountPlayed(std::string_view clipName) const {
  return static_cast<int>(std::count_if(history_.begin(), history_.end(), [clipName](const PlayedSound& p) {
    return p.clip && p.clip->name == clipName;
  }));
}

}  // namespace sl
