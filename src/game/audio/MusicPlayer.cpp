/*
 * Finds the source once at Awake, then reads the stored level every frame, so a changed setting
 * needs no notification. Without a source, Update does nothing.
 */
#include "game/audio/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "game/audio/SoundManager.h"

namespace sl {

void MusicPlayer::Awake() { source_ = GetComponent<AudioSource>(); }

void MusicPlayer::Update() {
  if (source_)
    source_->volume =
        SoundManager::SourceVolume(SoundManager::ReadLevel(scene().prefs(), SoundManager::kMusicVolumePref));
}

void MusicPlayer::CheckWiring(WiringProblems& problems) const { problems.Require(source_, "audio source"); }

}  // namespace sl
