#pragma once
// Recording runs and playing them back: what the game puts in a replay (the fingerprint's sections,
// what a run reached, the saved files it starts from) and the file writer that streams a recording
// to disk on its own thread, so that recording costs the frame loop no write.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/replay/Player.h"
#include "engine/replay/Recorder.h"
#include "engine/replay/ReplayFile.h"

namespace sl {
class Scene;
}

namespace sl::app {

struct AppOptions;

/// The parts of the state a replay fingerprints, in order: every section of the state report but
/// the sound (what a sound device still plays follows its own clock, not the run), then the clock
/// and the random generator.
const std::vector<std::string>& FingerprintSections();
/// One hash per section of FingerprintSections().
std::vector<uint32_t> Fingerprint(Scene& scene);
/// What the run has reached: the profile's level, experience, skill points and scores, the stages
/// complete and their stars, the state of play. The same keys every version, so a later mode adds
/// its own beside them.
nlohmann::json RunResult(Scene& scene);
/// One line for people: "level 2, 150 experience, ..."
std::string DescribeResult(const nlohmann::json& result);

/// Hash of every file of the content folder (names and bytes), 16 hex digits.
std::string ContentHash(const std::filesystem::path& contentDir);
/// The data-folder files a run starts from (profile, stage progress, skills, preferences).
std::vector<replay::SavedFile> SnapshotDataFolder(const std::filesystem::path& dataDir);

/// Where the window keeps its last runs, and how many and how much.
inline constexpr const char* kReplayFolder = "replays";
inline constexpr size_t kKeptReplays = 5;
inline constexpr std::uintmax_t kReplayFolderCap = std::uintmax_t{16} << 20;

/// One run being recorded. Make it before the scene (it reads the saved files the run starts
/// from), Attach once the scene is built, Finish at the end (after the quit saves).
class RunRecording {
 public:
  /// To the file at `path` (replaced when it exists).
  static std::unique_ptr<RunRecording> ToFile(const std::filesystem::path& path, const std::string& dataDir,
                                              const std::filesystem::path& contentDir,
                                              const std::string& source);
  /// A new file in the data folder's replays/, keeping the last kKeptReplays runs within
  /// kReplayFolderCap bytes in all (the oldest go first).
  static std::unique_ptr<RunRecording> InDataFolder(const std::string& dataDir,
                                                    const std::filesystem::path& contentDir,
                                                    const std::string& source);
  ~RunRecording();

  void Attach(Scene& scene, uint32_t seed, bool dev, bool countdownVideo);
  /// The end record, then waits for the file to be written; false (with `error`) when it could not be.
  bool Finish(std::string& error);
  const std::filesystem::path& path() const;

  struct Writer;

 private:
  RunRecording() = default;
  static std::unique_ptr<RunRecording> Make(const std::filesystem::path& path,
                                            const std::filesystem::path& folder, const std::string& dataDir,
                                            const std::filesystem::path& contentDir,
                                            const std::string& source);
  std::unique_ptr<Writer> writer_;
  std::unique_ptr<replay::Recorder> recorder_;
  std::vector<replay::SavedFile> files_;
  std::string contentHash_, source_;
  Scene* scene_ = nullptr;
};

/// The scene a replay starts from, built: the replay's saved files written into `dataDir` (a
/// folder of its own), its seed, screen size, video network and switches. `beforeBuild` (may be
/// empty) runs on the scene before the game is built into it (a window attaches there). Null when
/// the files cannot be written.
std::unique_ptr<Scene> BuildReplayScene(const replay::Replay& replay, const std::filesystem::path& dataDir,
                                        const std::filesystem::path& contentDir,
                                        const std::function<void(Scene&)>& beforeBuild = {});

/// Finishes the recording (if any): `code` when it was written, else the reason on stderr and 1
/// (`required`: the run was asked to record), or `code` still (a replay kept by the way).
int FinishRecording(std::unique_ptr<RunRecording>& recording, int code, bool required = true);

/// `sixlanes replay list|FILE|--verify FILE [--window] [--force] [--data-dir DIR] [--content-dir DIR]`.
int RunReplayCommand(int argc, char** argv);
/// `--replay FILE` on the main command line (headless, or with --window in real time).
int PlayReplay(const AppOptions& options);

}  // namespace sl::app
