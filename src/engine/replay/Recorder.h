#pragma once
// Records a run as it happens: hears the scene (RunTap) and writes the replay file's records, handing
// them to a sink in chunks (after every check and at the end) so that a file can be written as the
// run goes, on another thread.
//
//   Recorder rec(header, files, [&] { return Fingerprint(scene); }, sink);
//   scene.SetRunTap(&rec);
//   ... the run ...
//   rec.Finish(resultJson);   // the last fingerprint and what the run reached
//   scene.SetRunTap(nullptr);
#include <functional>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"
#include "engine/scene/RunTap.h"

namespace sl::replay {

class Recorder : public RunTap {
 public:
  /// One hash per section of the header, of the scene's state now.
  using Fingerprint = std::function<std::vector<uint32_t>()>;
  /// Receives the file's bytes in order, a chunk at a time.
  using Sink = std::function<void(std::string chunk)>;

  Recorder(const Header& header, const std::vector<SavedFile>& files, Fingerprint fingerprint, Sink sink);

  void InputWritten(const InputEvent& event) override;
  void FrameBegins(float unscaledSeconds) override;
  void FrameEnded() override;
  void Paused(bool paused) override;
  void Reseeded(uint32_t seed) override;
  void VideoScripted(VideoOutcome outcome) override;
  void Quitting() override;

  /// The end record; nothing is recorded after it.
  void Finish(const std::string& result);
  uint64_t frames() const { return frames_; }
  bool finished() const { return finished_; }

 private:
  void Note(uint8_t kind, int32_t id, float x, float y);
  void FlushRun();
  void Hand();

  Fingerprint fingerprint_;
  Sink sink_;
  uint64_t checkEvery_;
  std::string pending_;
  FrameRun run_{0, 0};
  uint64_t frames_ = 0;
  bool finished_ = false;
};

}  // namespace sl::replay
