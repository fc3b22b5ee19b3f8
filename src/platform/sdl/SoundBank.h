#pragma once
// The game's sound clips by name, synthesised from content/sounds at start-up and held by the mixer.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/sdl/AlMixer.h"

namespace sl::sdl {

class SoundBank {
 public:
  explicit SoundBank(AlMixer& mixer) : mixer_(mixer) {}
  /// Renders every recipe of `folder`; returns how many clips there are.
  int Load(const std::filesystem::path& folder);
  /// The mixer's clip index for `name`, or -1.
  int Find(const std::string& name) const;
  float Seconds(const std::string& name) const;
  AlMixer& mixer() { return mixer_; }

 private:
  AlMixer& mixer_;
  std::unordered_map<std::string, int> clips_;
  std::unordered_map<std::string, float> seconds_;
};

}  // namespace sl::sdl
