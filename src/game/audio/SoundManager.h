#pragma once
// audio/SoundManager.h: the sound manager: the clips every part of the game plays, one-shots on the
// effects source with a random pitch, the click and the other effects played at the camera, and the
// two stored volume levels. Before its first frame it writes the default levels and applies the
// stored vibration setting; every frame it sets the effects source's volume from the stored level,
// so a change on the options panel is heard at once. Built by scene/InterfaceBuilder.cpp (the object)
// and scene/PlayerBuilder.cpp (its source and clips).
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class AudioSource;
class Prefs;

class SoundManager : public Component {
 public:
  static constexpr const char* kSfxVolumePref = "SFX_Volume";
  static constexpr const char* kMusicVolumePref = "Music_Volume";
  static constexpr const char* kVibrationPref = "vibration";
  static constexpr int kDefaultVolumeLevel = 5;
  static constexpr int kMaxVolumeLevel = 10;

  /// The sound manager created last.
  static SoundManager* instance;

  /// The source that PlaySFX plays on (editor).
  AudioSource* sfxSource = nullptr;
  float minPitch = 0.9f;
  float maxPitch = 1.1f;

  AudioClipPtr button_click;
  AudioClipPtr options_plus_minus;
  AudioClipPtr skill_buy;
  AudioClipPtr level_up;
  /// Played when the tank crosses the finish flag.
  AudioClipPtr victory;
  AudioClipPtr gameOver;
  AudioClipPtr shieldUp;
  AudioClipPtr shieldDown;
  AudioClipPtr flamethrowerStart;
  AudioClipPtr laserStart;
  AudioClipPtr flamethrowerMiddle;
  AudioClipPtr shoot;
  AudioClipPtr hit;
  AudioClipPtr enemy_explosion;
  AudioClipPtr power_up;

  /// A stored volume level, clamped to 0..10: the preference file can be edited by hand, and a
  /// level of 42 must neither light more segments than a bar has nor play effects louder.
  static int ReadLevel(const Prefs& prefs, std::string_view key);
  /// The audio volume of the effects and music sources for a level: level / 10 × 0.2.
  static float SourceVolume(int level) { return static_cast<float>(level) / 10.0f * 0.2f; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Plays `sound` once on the effects source at a random pitch in [minPitch, maxPitch]; nothing
  /// for a null clip or without a source.
  void PlaySFX(const AudioClipPtr& sound);
  /// Plays the button click at the camera at ClickVolume(); logs when there is no click clip.
  void PlayButtonClickSound();
  /// Volume of effects played at the camera: the effects level / 50 × 0.2.
  float GetSoundVolume() const;
  /// The click's volume: the effects level / 10 − 0.3, never below 0 (levels 0 to 3 are silent).
  float ClickVolume() const;
  /// The power-up pickup's volume: the effects level / 10.
  float PowerUpVolume() const;
  /// Plays `clip` once at the main camera's position (the origin without a camera); volumes at or
  /// below 0 play silently.
  void PlayAtCamera(const AudioClipPtr& clip, float volume);

  int sfxLevel() const;
  int musicLevel() const;
};

}  // namespace sl
