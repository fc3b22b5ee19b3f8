#include "game/audio/SoundManager.h"

#include "engine/scene/Singleton.h"

namespace sl {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::Awake() { ClaimInstance(instance, *this); }

void SoundManager::OnDestroy() { ReleaseInstance(instance, *this); }

// Placeholder: the effects source and the click volume come with the sound and settings work.
void SoundManager::PlaySFX(AudioClip* /*sound*/) {}

// Placeholder: see PlaySFX.
void SoundManager::PlayButtonClickSound() {}

}  // namespace sl
