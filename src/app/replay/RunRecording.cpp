/*
 * Turns a live run into a replay and rebuilds the starting scene of a stored one. The hashing
 * functions at the top reduce the scene's state, the content folder and the save files to what a
 * replay carries for comparison. While a run is recorded, a Recorder hooked into the scene hands
 * text chunks to a Writer, which queues them and writes them on its own thread where the build has
 * threads. Construction takes the snapshots and opens the output, Attach connects the scene, and
 * Finish adds the end record before it closes the writer. The scene has to outlive the recording
 * or be let go by Finish, because the recorder keeps a reference to it.
 */
#include "app/replay/RunRecording.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

#include "app/AppOptions.h"
#include "app/GameSwitches.h"
#include "app/replay/BuildId.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/util/Compat.h"
#include "engine/util/Random.h"
#include "game/core/GameManager.h"
#include "game/progression/SkillTreeManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/StateReport.h"
#include "game/stages/StageSelectManager.h"

namespace sl::app {
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// XORs the high half into the low half, so all 64 bits affect the result: 0x0000000100000002 gives
// 2 ^ 1 = 3.
uint32_t Fold(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }

/// A hash of a JSON value read from its tree, not from its text (writing the text of a full field
/// costs more than building it): each node's type, then an object's keys in order with their
/// values, an array's items, a string's bytes, a number's bits. Two trees hash alike exactly when
/// their texts would be alike.
uint64_t HashJson(const json& j, uint64_t h) {
  // Captures `h` by reference, so each call carries the running hash forward; the recursive calls
  // below take it by value and return the new one.
  const auto feed = [&h](const void* p, size_t n) {
    h = replay::Hash64({static_cast<const char*>(p), n}, h);
  };
  const auto type = static_cast<uint8_t>(j.type());
  // The type goes in first, so an empty object and an empty array, which both feed a count of 0,
  // still hash apart.
  feed(&type, 1);
  switch (j.type()) {
    case json::value_t::object: {
      const uint64_t n = j.size();
      feed(&n, sizeof n);
      // A json object keeps its keys sorted, so the order in which a section inserted them does
      // not change the hash.
      for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const uint64_t length = key.size();
        feed(&length, sizeof length);
        feed(key.data(), key.size());
        h = HashJson(it.value(), h);
      }
      break;
    }
    case json::value_t::array: {
      const uint64_t n = j.size();
      // The count marks where the array ends. Without it [[1],2] and [[1,2]] would feed the same
      // bytes; with it the counts are 2 then 1 against 1 then 2.
      feed(&n, sizeof n);
      for (const json& item : j) h = HashJson(item, h);
      break;
    }
    case json::value_t::string: {
      const auto& text = j.get_ref<const std::string&>();
      const uint64_t length = text.size();
      feed(&length, sizeof length);
      feed(text.data(), text.size());
      break;
    }
    case json::value_t::boolean: {
      const uint8_t b = j.get<bool>() ? 1 : 0;
      feed(&b, 1);
      break;
    }
    case json::value_t::number_integer: {
      const auto v = j.get<int64_t>();
      feed(&v, sizeof v);
      break;
    }
    case json::value_t::number_unsigned: {
      const auto v = j.get<uint64_t>();
      feed(&v, sizeof v);
      break;
    }
    case json::value_t::number_float: {
      const auto v = j.get<double>();
      feed(&v, sizeof v);
      break;
    }
    default:  // null: its type says it all
      break;
  }
  return h;
}

// write() may take fewer bytes than it was given, so the loop goes on with the rest: 10 bytes with
// 4 taken leaves 6 for the next pass. A call interrupted by a signal is tried again; other
// failures end the loop, perhaps with part of the bytes already in the file.
bool WriteAll(int fd, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

// Built once, on the first call. Names are matched to hashes by position alone, so the order and
// the skipped section here must stay in step with Fingerprint().
const std::vector<std::string>& FingerprintSections() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const StateSection& s : GameStateSections())
      if (std::string_view(s.name) != "sound") n.emplace_back(s.name);
    n.emplace_back("clock");
    n.emplace_back("random");
    return n;
  }();
  return names;
}

std::vector<uint32_t> Fingerprint(Scene& scene) {
  std::vector<uint32_t> out;
  out.reserve(FingerprintSections().size());
  for (const StateSection& s : GameStateSections()) {
    if (std::string_view(s.name) == "sound") continue;
    json j = json::object();
    s.write(scene, j);
    // Every section starts again from the same seed hash instead of chaining on the one before, so
    // a difference in one section leaves the other values alone and points to where two runs part.
    out.push_back(Fold(HashJson(j, replay::Hash64("section"))));
  }
  const Time& t = scene.time();
  json clock = {{"frame", t.frameCount()},
                {"time", t.time()},
                {"timeScale", t.timeScale()},
                {"width", scene.input().screenWidth()},
                {"height", scene.input().screenHeight()}};
  out.push_back(Fold(HashJson(clock, replay::Hash64("section"))));
  // The generator's state is already a single number, so it is folded directly without a JSON
  // tree.
  out.push_back(Fold(scene.random().state()));
  return out;
}

// Keys whose manager is absent are left out, not set to zero; DescribeResult() then prints "?" for
// them.
json RunResult(Scene& scene) {
  json r = json::object();
  if (const GameManager* gm = GameManager::instance) {
    const PlayerSaveData& p = gm->playerData;
    r["level"] = p.p_level;
    r["experience"] = p.p_totalXP;
    r["skillPoints"] = p.p_currentSP;
    r["deaths"] = p.p_deaths;
    r["score"] = p.p_lastScore;
    r["best"] = p.p_maxScore;
  }
  if (const auto* stages = scene.FindObjectOfType<StageSelectManager>()) {
    int complete = 0, stars = 0;
    for (const StageData& s : stages->stageData) {
      complete += s.complete ? 1 : 0;
      // Up to three stars a stage: one that is complete and undamaged but has no destroyMeter adds
      // 1 + 0 + 1 = 2.
      stars += (s.complete ? 1 : 0) + (s.destroyMeter ? 1 : 0) + (s.noDamage ? 1 : 0);
    }
    r["stagesComplete"] = complete;
    r["stars"] = stars;
  }
  r["frames"] = scene.time().frameCount();
  return r;
}

std::string DescribeResult(const json& r) {
  auto num = [&](const char* key) -> std::string {
    auto it = r.find(key);
    return it != r.end() && it->is_number() ? it->dump() : "?";
  };
  return "level " + num("level") + ", " + num("experience") + " experience, " + num("skillPoints") +
         " skill points, " + num("stagesComplete") + " stages complete with " + num("stars") +
         " stars, score " + num("score") + " (best " + num("best") + ")";
}

std::string ContentHash(const fs::path& contentDir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration has no defined order, so without the sort the same content could hash
  // differently on two machines.
  std::sort(files.begin(), files.end());
  uint64_t h = replay::Hash64("sixlanes content");
  for (const fs::path& f : files) {
    // The path relative to the folder, with forward slashes, keeps the hash independent of where
    // the content is installed.
    const std::string name = f.lexically_relative(contentDir).generic_string();
    h = replay::Hash64(name, h);
    // A zero byte ends the name, so file "ab" holding "c" does not feed the same bytes as file "a"
    // holding "bc". The explicit length 1 is needed because a view made from the literal alone
    // would be empty.
    h = replay::Hash64(std::string_view("\0", 1), h);
    // A file that ReadFile gives no bytes for still counts by its name.
    if (auto bytes = Storage::ReadFile(f, Storage::kContentFileLimit)) h = replay::Hash64(*bytes, h);
  }
  return replay::Hex64(h);
}

// A file that cannot be read, such as one not yet created in a fresh profile, is simply missing
// from the list.
std::vector<replay::SavedFile> SnapshotDataFolder(const fs::path& dataDir) {
  std::vector<replay::SavedFile> out;
  if (dataDir.empty()) return out;
  const std::string_view names[] = {Prefs::kFileName, GameManager::kProfileFileName,
                                    StageSelectManager::kFileName, SkillTreeManager::kSkillsFileName};
  for (std::string_view name : names)
    if (auto bytes = Storage::ReadFile(dataDir / name, Storage::kSaveFileLimit))
      out.push_back({std::string(name), std::move(*bytes)});
  return out;
}

// --- The file writer ---

struct RunRecording::Writer {
  fs::path path;
  fs::path folder;  // the data folder's replays: files created anew, never through a link; pruned
  std::thread thread;
  // Guards only `queue` and `closing`. With threads, `fd`, `failed` and `written` are used by the
  // writer thread alone, and `error` is read once that thread has been joined.
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::string> queue;
  bool closing = false;
  std::string error;  // read after the thread ends
  std::uintmax_t written = 0;
  int fd = -1;
  bool failed = false;

  void Start() {
    // A build without threads writes each chunk as it comes (still once a second at most).
    if constexpr (compat::kHasThreads)
      thread = std::thread([this] { Run(); });
    else
      OpenFile();
  }

  // With threads this only queues the chunk, so the caller never waits for the disk. The queue has
  // no upper limit, and chunks are written in the order they were pushed.
  void Push(std::string chunk) {
    if constexpr (!compat::kHasThreads) {
      Write(chunk);
      return;
    }
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(chunk));
    }
    wake.notify_one();
  }

  // May be called twice, as Finish() and then the destructor do: the second time the thread is no
  // longer joinable, or `fd` is already -1.
  void Close() {
    if constexpr (compat::kHasThreads) {
      {
        std::lock_guard lock(mutex);
        // Set under the mutex so the change cannot fall between the writer's check of its
        // condition and its sleep, where the wake-up would be lost.
        closing = true;
      }
      wake.notify_one();
      if (thread.joinable()) thread.join();
    } else {
      CloseFile();
    }
  }

  int Open() {
    if (folder.empty()) return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A second start in the same second gets the next free name.
    const fs::path base = path;
    for (int n = 2; n < 100; ++n) {
      int f = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      // Only a name already taken leads to another try; other errors, such as a missing
      // permission, go straight back to OpenFile() with errno intact.
      if (f >= 0 || errno != EEXIST) return f;
      // Built from `base` and not from the last attempt, so run.replay is followed by run-2.replay
      // and run-3.replay, not run-2-3.replay.
      path =
          base.parent_path() / (base.stem().string() + "-" + std::to_string(n) + base.extension().string());
    }
    return -1;
  }

  /// Keeps the newest runs beside the one being written: kKeptReplays in all at most, and the
  /// folder within its cap counting what this one has written.
  void Prune() {
    std::vector<std::pair<fs::path, std::uintmax_t>> others;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      if (p.extension() != ".replay" || p.filename() == path.filename()) continue;
      // Only plain files are ours to remove; a link or a folder is left alone.
      if (!fs::is_regular_file(fs::symlink_status(p, ec))) continue;
      others.emplace_back(p, fs::file_size(p, ec));
    }
    std::sort(others.begin(), others.end());  // names are start times: oldest first
    std::uintmax_t total = written;
    for (const auto& o : others) total += o.second;
    // The extra 1 is the file being written, which is never in `others`. With 6 others the count
    // is 7, so the first 2 go and 5 files remain, if the size also fits.
    size_t count = others.size() + 1;
    for (const auto& o : others) {
      if (count <= kKeptReplays && total <= kReplayFolderCap) break;
      // The totals change only when a file is really removed; after a failed removal the loop
      // moves on to the next one.
      if (fs::remove(o.first, ec)) {
        --count;
        total -= o.second;
      }
    }
  }

  void OpenFile() {
    if (!folder.empty()) {
      std::error_code ec;
      fs::create_directory(folder, ec);
      // Whether create_directory made the folder or found it does not matter; this check decides.
      // It looks at the entry itself, so a symbolic link to a folder is refused.
      if (!fs::is_directory(fs::symlink_status(folder, ec))) {
        error = folder.string() + " is not a folder";
        failed = true;
        return;
      }
    }
    fd = Open();
    if (fd < 0) {
      error = path.string() + ": cannot be created (" + std::strerror(errno) + ")";
      failed = true;
      return;
    }
    if (!folder.empty()) Prune();
  }

  void Write(const std::string& chunk) {
    // After the first failure later chunks are dropped, which keeps the first error and adds
    // nothing after a gap.
    if (failed) return;
    // The cap is 16 << 20 = 16777216 bytes: with 16777000 written, a chunk of 300 would reach
    // 16777300 and is refused whole. A recording made by ToFile() has no folder and so no cap.
    if (!folder.empty() && written + chunk.size() > kReplayFolderCap) {
      // One run longer than the whole cap: it is kept as far as it went (it reads as cut off).
      error = path.string() + ": the recording stopped at the size cap of the replays folder";
      failed = true;
      return;
    }
    std::string why;
    if (!WriteAll(fd, chunk, why)) {
      error = path.string() + ": cannot be written (" + why + ")";
      failed = true;
      return;
    }
    written += chunk.size();
    // This run has just grown, so older ones may have to make room again.
    if (!folder.empty()) Prune();
  }

  void CloseFile() {
    if (fd < 0) return;
    // fsync reports write errors the system had put off, so a full or failing disk can still turn
    // the result into a failure. It is skipped after an earlier failure to keep that message.
    if (!failed && ::fsync(fd) != 0)
      error = path.string() + ": cannot be written (" + std::strerror(errno) + ")";
    ::close(fd);
    fd = -1;
  }

  void Run() {
    OpenFile();
    while (true) {
      std::string chunk;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return closing || !queue.empty(); });
        // Reached with an empty queue only when `closing` is set, so everything pushed before
        // Close() is written before the thread ends.
        if (queue.empty()) break;
        chunk = std::move(queue.front());
        queue.pop_front();
      }
      // Runs with the mutex released, so Push() is not held up by a slow write.
      Write(chunk);
    }
    CloseFile();
  }
};

std::unique_ptr<RunRecording> RunRecording::Make(const fs::path& path, const fs::path& folder,
                                                 const std::string& dataDir, const fs::path& contentDir,
                                                 const std::string& source) {
  std::unique_ptr<RunRecording> r(new RunRecording());
  r->writer_ = std::make_unique<Writer>();
  r->writer_->path = path;
  r->writer_->folder = folder;
  // Taken now because the run itself may change these files; the replay needs them as they were
  // before the scene loads.
  r->files_ = SnapshotDataFolder(Storage::ResolveDataDir(dataDir));
  r->contentHash_ = ContentHash(contentDir);
  r->source_ = source;
  // Comes after `path` and `folder` are set, since the writer thread reads both as soon as it
  // starts.
  r->writer_->Start();
  return r;
}

std::unique_ptr<RunRecording> RunRecording::ToFile(const fs::path& path, const std::string& dataDir,
                                                   const fs::path& contentDir, const std::string& source) {
  return Make(path, {}, dataDir, contentDir, source);
}

std::unique_ptr<RunRecording> RunRecording::InDataFolder(const std::string& dataDir,
                                                         const fs::path& contentDir,
                                                         const std::string& source) {
  const fs::path data = Storage::ResolveDataDir(dataDir);
  if (data.empty()) return nullptr;
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // UTC with fixed-width fields from year to second, so sorting names sorts by start time, which
  // Prune() relies on.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const fs::path folder = data / kReplayFolder;
  return Make(folder / (std::string(stamp) + ".replay"), folder, dataDir, contentDir, source);
}

RunRecording::~RunRecording() {
  // The scene still points at the recorder, which is destroyed right after this body, so the link
  // is cut first. After Finish() `scene_` is null and this does nothing.
  if (scene_) scene_->SetRunTap(nullptr);
  if (writer_) writer_->Close();
}

const fs::path& RunRecording::path() const { return writer_->path; }

void RunRecording::Attach(Scene& scene, uint32_t seed, bool dev, bool countdownVideo) {
  replay::Header h;
  h.version = SIXLANES_VERSION;
  h.build = BuildId();
  h.content = contentHash_;
  h.seed = seed;
  h.width = scene.input().screenWidth();
  h.height = scene.input().screenHeight();
  h.video = countdownVideo ? "countdown" : "headless";
  h.dev = dev;
  h.source = source_;
  h.sections = FingerprintSections();
  Writer* w = writer_.get();
  // The callbacks hold the scene by reference and the writer by plain pointer; both must exist for
  // as long as the recorder may call them.
  recorder_ = std::make_unique<replay::Recorder>(
      h, files_, [&scene] { return Fingerprint(scene); },
      [w](std::string chunk) { w->Push(std::move(chunk)); });
  scene_ = &scene;
  scene.SetRunTap(recorder_.get());
}

bool RunRecording::Finish(std::string& error) {
  // The end record passes through the same queue as the other chunks, so it has to be made before
  // Close() lets the thread finish. Without an earlier Attach() there is no end record.
  if (recorder_ && scene_) recorder_->Finish(RunResult(*scene_).dump());
  if (scene_) scene_->SetRunTap(nullptr);
  scene_ = nullptr;
  // Waits for the thread to end, which is what allows `error` to be read on the next line without
  // the mutex.
  writer_->Close();
  error = writer_->error;
  return error.empty();
}

std::unique_ptr<Scene> BuildReplayScene(const replay::Replay& rep, const fs::path& dataDir,
                                        const fs::path& contentDir,
                                        const std::function<void(Scene&)>& beforeBuild) {
  {
    // The saved files must be in place before the scene loads from the same folder. One failed
    // write gives up at once, leaving the files already written.
    Storage storage(dataDir, contentDir);
    for (const replay::SavedFile& f : rep.files)
      if (!storage.WriteFileAtomic(storage.DataPath(f.name), f.bytes)) return nullptr;
  }
  SceneOptions so;
  so.dataDir = dataDir;
  so.contentDir = contentDir;
  so.seed = rep.header.seed;
  so.screenWidth = rep.header.width;
  so.screenHeight = rep.header.height;
  auto scene = std::make_unique<Scene>(so);
  if (beforeBuild) beforeBuild(*scene);
  // The network is set before the game is built; any value other than "countdown" keeps the
  // scene's default.
  if (rep.header.video == "countdown") scene->SetRewardedVideo(std::make_unique<CountdownRewardedVideo>());
  scene->BeginLoad();
  BuildGameScene(*scene);
  scene->EndLoad();
  AppOptions switches;
  switches.dev = rep.header.dev;
  ApplyGameSwitches(switches);
  // The run's screen, whatever size a window could be given.
  scene->input().SetScreenSize(rep.header.width, rep.header.height);
  return scene;
}

// Always leaves `recording` null. If writing fails with `code` 0, the result is 1 when `required`
// and 0 otherwise; a `code` of 3 also becomes 1 when `required`.
int FinishRecording(std::unique_ptr<RunRecording>& recording, int code, bool required) {
  if (!recording) return code;
  std::string error;
  const bool ok = recording->Finish(error);
  recording.reset();
  if (ok) return code;
  std::fprintf(stderr, "sixlanes: the replay was not written: %s\n", error.c_str());
  return required ? 1 : code;
}

}  // namespace sl::app
