#pragma once
// The two folders the game reads and writes: the persistent data folder (profile files,
// preferences) and the packaged content folder (language files, designers' data).
//
// Writes into the data folder are atomic replaces: a crash or a kill during a save leaves either
// the old file or the new one. When the data folder cannot be created or written, one error is
// logged at construction and the game plays on in memory: every later write returns false quietly.
// Without a data folder at all nothing is read or written: DataPath gives an empty path.
//
// Save groups. A save that changes several files (a stage won: the profile and the stage progress)
// must land whole, or not at all, whatever moment the process is killed at. WriteGroup does it so:
//   1. every new file is written beside its old one as "<name>.new" (a stale one is removed first,
//      the new one created with O_CREAT | O_EXCL | O_NOFOLLOW, so a planted link is never followed),
//      fsync'd; then the folder is fsync'd;
//   2. the commit record "save-commit" is written the same way as "save-commit.tmp" (one line per
//      file name, then "end"), fsync'd, and renamed into place; the folder is fsync'd. This rename
//      is the commit point: before it the old group stands, after it the new one;
//   3. each "<name>.new" is renamed over "<name>"; the folder is fsync'd;
//   4. the commit record is removed; the folder is fsync'd (so a later group's ".new" files can never
//      be taken for this one's).
// At construction, before anything is read, a commit record left by a killed save is completed:
// every "<name>.new" it names that is still there is renamed into place, then the record goes
// (roll forward). ".new" files without a commit record are an unfinished group: the old files stand,
// and the next save of each name removes its stale ".new" first. A group of one file is a plain
// atomic replace through "<name>.tmp".
//
// A group's fsyncs cost tens of milliseconds on a phone's or a VM's disk: WriteGroupBehind hands
// the group to a writer thread of its own, so the frame goes on at once. Groups are written one at
// a time in the order they were given, and a WriteGroup waits for those given before it; so do
// WaitForSaves and the destructor. Leaving the screen and the quit wait (the scene calls
// WaitForSaves), so a game sent to the background is on disk before it can be killed.
//
// Fault injection for the crash tests: with SIXLANES_FAULT_AFTER=k in the environment the process
// kills itself (SIGKILL) right after the k-th step of its save groups (each write, fsync, rename and
// unlink, counted from the start), saying on stderr which step it was and whether its group had
// committed. The preferences' own writes are not counted (they run on a thread of their own).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sl {

/// One file of a save group: its name in the data folder and its whole new content.
struct SaveFile {
  std::string_view name;
  std::string_view bytes;
};

/// The exit code of a program refused because another one holds its data folder.
inline constexpr int kExitDataFolderInUse = 3;

/// An advisory lock (flock) on "<data folder>/.lock": one game per data folder. The kernel releases
/// it when the process ends, however it ends.
class DataDirLock {
 public:
  static constexpr std::string_view kFileName = ".lock";
  /// Takes the lock of `dataDir` (made when missing). Nothing when another process holds it;
  /// `error` then says so. A folder that cannot be made or locked at all gives an empty lock (the
  /// game then finds it unusable itself) and no error.
  static std::optional<DataDirLock> Acquire(const std::filesystem::path& dataDir, std::string& error);
  DataDirLock() = default;
  DataDirLock(DataDirLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  ~DataDirLock();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

class Storage {
 public:
  /// The commit record of a save group in the data folder (see the top of this file).
  static constexpr std::string_view kCommitFileName = "save-commit";

  /// Read limits, far above anything the game writes: a larger file is refused as unusable, so a
  /// huge or sparse file cannot exhaust memory.
  static constexpr std::uintmax_t kSaveFileLimit = std::uintmax_t{1} << 20;      // saves, preferences
  static constexpr std::uintmax_t kContentFileLimit = std::uintmax_t{16} << 20;  // content/ files

  /// Resolves both folders (an empty argument picks the default, see the Resolve functions) and
  /// creates the data folder when it is missing.
  Storage(std::filesystem::path dataDir, std::filesystem::path contentDir);
  /// Writes the groups still waiting, then stops the writer.
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  /// `given` if not empty, else $SIXLANES_DATA_DIR, else $XDG_DATA_HOME/sixlanes (absolute only),
  /// else $HOME/.local/share/sixlanes; empty when none of these is set.
  static std::filesystem::path ResolveDataDir(std::filesystem::path given);
  /// `given` if not empty, else $SIXLANES_CONTENT_DIR, else "content" under the current folder.
  static std::filesystem::path ResolveContentDir(std::filesystem::path given);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }
  /// False when the data folder could not be created or written; writes then fail quietly.
  bool writable() const { return writable_; }

  /// `name` in the data folder; empty when there is no data folder (nothing is then read from, or
  /// written to, the current folder).
  std::filesystem::path DataPath(std::string_view name) const {
    return dataDir_.empty() ? std::filesystem::path() : dataDir_ / name;
  }
  std::filesystem::path ContentPath(std::string_view name) const { return contentDir_ / name; }

  /// The whole file, byte for byte; nothing when it is missing, cannot be read or holds more than
  /// `maxBytes`. `error` (when given) then says why: "not found", "cannot be read (reason)",
  /// "not a regular file" or "is N bytes, above the limit of M bytes". `unreadable` (when given)
  /// says whether the file is there but the system refused to read it (permission denied, a loop of
  /// links, an I/O error): such a file is not damaged and must be left as it is. Needs no Storage.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                             std::string* error = nullptr, bool* unreadable = nullptr);
  /// Whether something (a file, a folder) exists at `path`.
  bool Exists(const std::filesystem::path& path) const;
  /// Replaces `path` with `bytes` through a temporary file in the same folder (write, flush, fsync,
  /// rename, fsync the folder). On failure the old file is untouched, the temporary file is gone,
  /// an error naming the file is logged, and false is returned.
  bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
  /// The same without logging (for a writer thread: the log belongs to the frame thread); on failure
  /// `error` holds the line the logging form would have written.
  bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error) const;
  /// Writes every file of `files` (names in the data folder) as one group: after a kill at any
  /// moment, the next start finds all of them old or all new (see the top of this file). On failure
  /// nothing of the group is in place, its ".new" files are removed, `error` holds one line naming
  /// the file and the step (nothing is logged; the caller reports it), and false is returned. Calls
  /// the after-commit hook once the group is in place.
  bool WriteGroup(std::span<const SaveFile> files, std::string& error);
  /// The same group written by the writer thread, after every group given before it; returns at
  /// once. `savedLines` are logged (on the frame thread, by WaitForSaves or the next frame's
  /// ReportBehindWrites) once the group is in place; a failure is logged there instead and raises
  /// the save problem. Without threads (a browser build without them) it writes at once.
  void WriteGroupBehind(std::vector<std::pair<std::string, std::string>> files,
                        std::vector<std::string> savedLines);
  /// Waits until every group given to the writer is written, then logs what they left to log.
  void WaitForSaves();
  /// Logs what finished groups left to log (the frame thread, once a frame); cheap when nothing did.
  void ReportBehindWrites();
  /// Runs `hook` after every completed save group, atomic replace and delete (the browser build
  /// copies the data folder to lasting storage there). Called on the thread that wrote: the frame
  /// thread for save groups, the preferences' writer thread for its background writes. None by
  /// default.
  void SetAfterCommit(std::function<void()> hook) { afterCommit_ = std::move(hook); }

  /// Records why saving failed, for the player's notice; the first reason of the run is kept.
  void ReportSaveProblem(std::string reason);
  /// The first save problem of the run, or nothing.
  std::optional<std::string> saveProblem() const {
    std::lock_guard lock(problemMutex_);
    return saveProblem_;
  }

  /// Removes the file; true when nothing is left at `path` afterwards.
  bool Delete(const std::filesystem::path& path);
  /// Renames a file that cannot be used to "<name>.corrupt" (or ".corrupt.1", ".corrupt.2", ... when
  /// taken) so that player data is never lost; returns the new path, or nothing on failure (logged).
  std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

  /// The temporary file that WriteFileAtomic uses for `path` (for tests and tools).
  static std::filesystem::path TempPathFor(const std::filesystem::path& path);

 private:
  void PrepareDataDir();
  bool WriteGroupSteps(std::span<const SaveFile> files, std::string& error);
  /// Completes a save group whose commit record a kill left behind.
  void RollForward();
  void AfterCommit() const {
    if (afterCommit_) afterCommit_();
  }

  std::filesystem::path dataDir_, contentDir_;
  bool writable_ = false;
  std::function<void()> afterCommit_;
  mutable std::mutex problemMutex_;
  std::optional<std::string> saveProblem_;

  // The writer of WriteGroupBehind. The queue and the finished jobs' lines are under jobsMutex_.
  struct Job {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> savedLines;
  };
  void WriterLoop();
  std::mutex jobsMutex_;
  std::condition_variable jobsChanged_;
  std::deque<Job> jobs_;
  bool writing_ = false;
  bool stopWriter_ = false;
  std::vector<std::pair<bool, std::string>> finished_;  // (error?, line) to log on the frame thread
  std::thread writer_;
};

}  // namespace sl
