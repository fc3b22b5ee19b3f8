// The sound settings of the options panel (the two volume bars and the vibration switch), the clips
// they and the pickups play, and the music loop.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/scene/ExtrasBuilder.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Screens.h"

namespace sl {

void BuildSoundSettings(SceneParts& p) {
  if (SoundManager* s = p.sound) {
    s->options_plus_minus = MakeClip("options_plus_minus", 0.1f);
    s->power_up = MakeClip("power_up", 0.6f);
  }
  screens::FillSoundControls(p);

  SceneObject& music = p.scene.CreateObject("MusicPlayer");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = MakeClip("music", 8.0f);  // the recipe's exact length: the loop must not drift
  source.loop = true;
  source.playOnAwake = true;
  source.volume = SoundManager::SourceVolume(SoundManager::kDefaultVolumeLevel);
  music.AddComponent<MusicPlayer>();
}

}  // namespace sl
