#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/util/Random.h"

namespace sl {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::Awake() { ClaimInstance(instance, *this); }

void SoundManager::OnDestroy() { ReleaseInstance(instance, *this); }

void SoundManager::CheckWiring(WiringProblems& problems) const {
  problems.Require(sfxSource, "sfxSource");
  problems.Require(shoot.get(), "shoot");
  problems.Require(shieldDown.get(), "shieldDown");
}

void SoundManager::PlaySFX(const AudioClipPtr& sound) {
  if (!sound || !sfxSource) return;
  // The pitch belongs to the source, so it also bends one-shots of it that are still playing.
  sfxSource->pitch = scene().random().Range(minPitch, maxPitch);
  sfxSource->PlayOneShot(sound);
}

// Placeholder: the click at the camera comes with the sound and settings work.
void SoundManager::PlayButtonClickSound() {}

float SoundManager::GetSoundVolume() const {
  const int level = scene().prefs().GetInt(kSfxVolumePref, kDefaultVolumeLevel);
  return static_cast<float>(level) / 50.0f * 0.2f;
}

}  // namespace sl
