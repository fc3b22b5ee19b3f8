#include "platform/sdl/SoundBank.h"

#include <chrono>

#include "platform/sdl/Background.h"

namespace sl::sdl {

SoundBank::~SoundBank() {
  // The worker reads only its own copies; it is waited for so it never outlives the program's data.
  if (pending_.valid()) pending_.wait();
}

void SoundBank::StartLoading(const std::filesystem::path& folder) {
  Finish();  // a second folder comes after the first, as a second Load did
  pending_ = std::async(kBackground, [folder] {
    Work w;
    w.clips = SynthesiseFolder(folder, &w.log);
    return w;
  });
}

int SoundBank::Finish() {
  if (pending_.valid()) {
    Work w = pending_.get();
    for (const LogEntry& line : w.log) Log::Write(line.level, line.text);
    for (auto& [name, clip] : w.clips) {
      clips_[name] = mixer_.AddClip(clip);
      seconds_[name] = clip.seconds();
    }
  }
  return static_cast<int>(clips_.size());
}

bool SoundBank::FinishIfReady() {
  // Deferred work (a build without threads) is done now rather than at the first sound.
  if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
    return false;
  Finish();
  return true;
}

int SoundBank::Load(const std::filesystem::path& folder) {
  StartLoading(folder);
  return Finish();
}

int SoundBank::Find(const std::string& name) {
  Finish();
  auto it = clips_.find(name);
  return it == clips_.end() ? -1 : it->second;
}

float SoundBank::Seconds(const std::string& name) {
  Finish();
  auto it = seconds_.find(name);
  return it == seconds_.end() ? 0 : it->second;
}

}  // namespace sl::sdl
