#pragma once
// audio/SoundManager.h: the sound manager, as far as play calls it: the clips that the tank, the
// blocks and the flow play, one-shots on the effects source with a random pitch, and the volume
// of effects played at the camera. Built by scene/PlayerBuilder.cpp; the volume bars, the music
// and the per-frame source volume come with the sound and settings work.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace sl {

class AudioSource;

class SoundManager : public Component {
 public:
  static constexpr const char* kSfxVolumePref = "SFX_Volume";
  static constexpr int kDefaultVolumeLevel = 5;

  /// The sound manager created last.
  static SoundManager* instance;

  /// The source that PlaySFX plays on (editor).
  AudioSource* sfxSource = nullptr;
  float minPitch = 0.9f;
  float maxPitch = 1.1f;

  AudioClipPtr button_click;
  AudioClipPtr level_up;
  AudioClipPtr gameOver;
  AudioClipPtr shieldUp;
  AudioClipPtr shieldDown;
  AudioClipPtr flamethrowerStart;
  AudioClipPtr laserStart;
  AudioClipPtr flamethrowerMiddle;
  AudioClipPtr shoot;
  AudioClipPtr hit;
  AudioClipPtr enemy_explosion;
  AudioClipPtr skill_buy;
  /// Played when the tank crosses the finish flag.
  AudioClipPtr victory;
  /// Played at the camera when the tank collects a power-up.
  AudioClipPtr power_up;

  void Awake() override;
  void OnDestroy() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Plays `sound` once on the effects source at a random pitch in [minPitch, maxPitch]; nothing
  /// for a null clip or without a source.
  void PlaySFX(const AudioClipPtr& sound);
  /// Plays the button click at the camera (comes with the sound and settings work).
  void PlayButtonClickSound();
  /// Volume of effects played at the camera: the effects level / 50 × 0.2.
  float GetSoundVolume() const;
};

}  // namespace sl
