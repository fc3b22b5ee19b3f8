/*
 * Turns the stored levels into volumes and plays clips by two routes: PlaySFX goes through one
 * shared source whose volume Update sets, while PlayAtCamera starts a clip at a position with a
 * volume given by the caller. No copy of a level is kept: the preferences are read at each use, so
 * a writer of the preference has nobody to notify.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/audio/KillsOnlyToggle.h"
#include "game/core/GameManager.h"

namespace sl {

SoundManager* SoundManager::instance = nullptr;

int SoundManager::ReadLevel(const Prefs& prefs, std::string_view key) {
  // A missing key reads as 5, a stored -3 as 0.
  return std::clamp(prefs.GetInt(key, kDefaultVolumeLevel), 0, kMaxVolumeLevel);
}

void SoundManager::Awake() { ClaimInstance(instance, *this); }

void SoundManager::OnDestroy() { ReleaseInstance(instance, *this); }

void SoundManager::Start() {
  Prefs& prefs = scene().prefs();
  // Writes absent keys only, so a level the player stored, 0 included, survives.
  if (!prefs.HasKey(kSfxVolumePref)) prefs.SetInt(kSfxVolumePref, kDefaultVolumeLevel);
  if (!prefs.HasKey(kMusicVolumePref)) prefs.SetInt(kMusicVolumePref, kDefaultVolumeLevel);
  // The switch sits on the options panel; without this a player who turned vibration on would
  // feel nothing until the panel was opened again.
  if (prefs.HasKey(kVibrationPref) && GameManager::instance)
    GameManager::instance->vibration = prefs.GetInt(kVibrationPref) == 1;
  // Set even when nothing is stored, which reads as off; the vibration flag above keeps the
  // manager's own value in that case.
  if (GameManager::instance) GameManager::instance->vibrationKillsOnly = KillsOnlyToggle::Stored(prefs);
}

void SoundManager::Update() {
  // Level 5 gives 5 / 10 × 0.2 = 0.1.
  if (sfxSource) sfxSource->volume = SourceVolume(sfxLevel());
}

void SoundManager::CheckWiring(WiringProblems& problems) const {
  problems.Require(sfxSource, "sfxSource");
  problems.Require(shoot.get(), "shoot");
  problems.Require(shieldDown.get(), "shieldDown");
  problems.Require(button_click.get(), "button_click");
  problems.Require(options_plus_minus.get(), "options_plus_minus");
}

void SoundManager::PlaySFX(const AudioClipPtr& sound) {
  // Returns before the pitch is drawn: the draw comes from the scene's seeded generator, so a
  // sound added or dropped can change later random results of a repeatable run.
  if (!sound || !sfxSource) return;
  // The pitch belongs to the source, so it also bends one-shots of it that are still playing.
  sfxSource->pitch = scene().random().Range(minPitch, maxPitch);
  sfxSource->PlayOneShot(sound);
}

void SoundManager::PlayButtonClickSound() {
  if (!button_click) {
    Log::Info("Button click sound is null = ");
    return;
  }
  PlayAtCamera(button_click, ClickVolume());
}

void SoundManager::PlayAtCamera(const AudioClipPtr& clip, float volume) {
  if (!clip) return;
  const Camera* cam = Camera::main();
  scene().audio().PlayClipAtPoint(clip, cam ? cam->transform().position() : Vec3{}, std::max(volume, 0.0f));
}

int SoundManager::sfxLevel() const { return ReadLevel(scene().prefs(), kSfxVolumePref); }
int SoundManager::musicLevel() const { return ReadLevel(scene().prefs(), kMusicVolumePref); }

// Level 10 gives 0.04, a fifth of what SourceVolume gives for the same level.
float SoundManager::GetSoundVolume() const { return static_cast<float>(sfxLevel()) / 50.0f * 0.2f; }

float SoundManager::ClickVolume() const {
  // Level 4 gives 0.1 and level 10 gives 0.7; level 2 would give -0.1 and is raised to 0.
  return std::max(static_cast<float>(sfxLevel()) / 10.0f - 0.3f, 0.0f);
}

float SoundManager::PowerUpVolume() const { return static_cast<float>(sfxLevel()) / 10.0f; }

}  // namespace sl
