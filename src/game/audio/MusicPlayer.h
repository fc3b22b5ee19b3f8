#pragma once
// audio/MusicPlayer.h: the music loop. Takes the audio source of its own object at creation (the clip
// and its looping are set on that source by the scene) and sets its volume from the stored music
// level every frame. Built by scene/ExtrasBuilderSound.cpp.
#include "engine/scene/Component.h"

namespace sl {

class AudioSource;

class MusicPlayer : public Component {
 public:
  void Awake() override;
  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  AudioSource* source() const { return source_; }

 private:
  AudioSource* source_ = nullptr;
};

}  // namespace sl
