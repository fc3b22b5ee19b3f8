#pragma once
// The sound manager, as far as the game spine calls it. The effects source, the pitch range, the
// volume levels and the remaining clips come with the sound and settings work; until then
// PlaySFX and PlayButtonClickSound make no sound.
#include "engine/scene/Component.h"

namespace sl {

class AudioClip;

class SoundManager : public Component {
 public:
  /// The sound manager created last.
  static SoundManager* instance;

  AudioClip* button_click = nullptr;
  AudioClip* level_up = nullptr;
  AudioClip* gameOver = nullptr;
  AudioClip* shieldUp = nullptr;
  AudioClip* skill_buy = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// Plays `sound` once on the effects source (no sound yet: the effects source is not built).
  void PlaySFX(AudioClip* sound);
  /// Plays the button click at the camera (no sound yet: the effects source is not built).
  void PlayButtonClickSound();
};

}  // namespace sl
