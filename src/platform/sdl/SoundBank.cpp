#include "platform/sdl/SoundBank.h"

namespace sl::sdl {

int SoundBank::Load(const std::filesystem::path& folder) {
  for (auto& [name, clip] : SynthesiseFolder(folder)) {
    clips_[name] = mixer_.AddClip(clip);
    seconds_[name] = clip.seconds();
  }
  return static_cast<int>(clips_.size());
}

int SoundBank::Find(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? -1 : it->second;
}

float SoundBank::Seconds(const std::string& name) const {
  auto it = seconds_.find(name);
  return it == seconds_.end() ? 0 : it->second;
}

}  // namespace sl::sdl
