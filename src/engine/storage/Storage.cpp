#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/util/Compat.h"
#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace sl {
namespace {

// An unset and an empty variable mean the same: use the next default.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

// The reason most recently put in an error line of this thread: the player's notice shows it.
thread_local std::string lastReason;
std::string Reason(int err) { return lastReason = std::strerror(err); }

// Closes on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  /// Closes now and reports the result (close can report a delayed write error).
  int Close() {
    int r = ::close(fd_);
    // Keeps the destructor from closing the number again, which could by then belong to a file
    // opened elsewhere.
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// write may accept less than asked: if it takes 4096 of 10000 bytes, the loop goes on from there
// with 5904 left. Empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  // Makes the rename itself durable. Best effort: some file systems refuse fsync on folders, and
  // the new file is already in place either way.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

// The crash tests' fault hook: SIXLANES_FAULT_AFTER=k kills the process right after the k-th step
// of the save groups. Read once; 0 (or unset) switches it off.
long FaultAfter() {
  static const long k = [] {
    const char* v = std::getenv("SIXLANES_FAULT_AFTER");
    return v ? std::strtol(v, nullptr, 10) : 0L;
  }();
  return k;
}
std::atomic<long> stepsDone{0};
std::atomic<int> groupsStarted{0};

// One counted step of a save group has just been done.
void Step(const char* what, const fs::path& file, int group, bool committed) {
  const long k = FaultAfter();
  if (k <= 0 || ++stepsDone != k) return;
  std::fprintf(stderr, "fault injection: killed after step %ld (%s %s; save group %d, %s)\n", k, what,
               file.filename().c_str(), group, committed ? "committed" : "not committed");
  std::fflush(stderr);
  ::raise(SIGKILL);
}

// A file that nothing but this process may have made: a stale one at `path` (a file, or a link,
// which is removed itself and never followed) goes first.
int CreateFresh(const fs::path& path) {
  ::unlink(path.c_str());
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool PlainName(std::string_view name) {
  return !name.empty() && name.size() <= 200 && name.find('/') == std::string_view::npos && name != "." &&
         name != ".." && name.find('\0') == std::string_view::npos;
}

fs::path NewPathFor(const fs::path& path) {
  fs::path p = path;
  p += ".new";
  return p;
}

bool IsRegular(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Storage::Storage(fs::path dataDir, fs::path contentDir)
    : dataDir_(ResolveDataDir(std::move(dataDir))), contentDir_(ResolveContentDir(std::move(contentDir))) {
  PrepareDataDir();
  if (writable_) RollForward();
}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<DataDirLock> DataDirLock::Acquire(const fs::path& dataDir, std::string& error) {
  error.clear();
  DataDirLock lock;
  if (dataDir.empty()) return lock;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const fs::path file = dataDir / kFileName;
  // Never followed: a link planted at the lock's path must not create or touch its target.
  lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (lock.fd_ < 0) return lock;
  if (::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) return lock;
  if (errno != EWOULDBLOCK) return DataDirLock();
  error = "Another Six Lanes is running on the data folder " + dataDir.string() +
          "; close it first (only one game at a time can use its saves)";
  return std::nullopt;
}

// First match wins, and an argument or SIXLANES_DATA_DIR is taken as given, even when relative.
// With only HOME=/home/u set, the result is /home/u/.local/share/sixlanes; with nothing set it is
// empty, which PrepareDataDir turns into playing without saves.
fs::path Storage::ResolveDataDir(fs::path given) {
  if (!given.empty()) return given;
  if (const char* dir = Env("SIXLANES_DATA_DIR")) return dir;
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (const char* xdg = Env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "sixlanes";
  if (const char* home = Env("HOME")) return fs::path(home) / ".local" / "share" / "sixlanes";
  return {};
}

fs::path Storage::ResolveContentDir(fs::path given) {
  if (!given.empty()) return given;
  if (const char* dir = Env("SIXLANES_CONTENT_DIR")) return dir;
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::path("content") : cwd / "content";
}

void Storage::PrepareDataDir() {
  writable_ = false;
  if (dataDir_.empty()) {
    Log::Error(
        "No data folder: none of SIXLANES_DATA_DIR, XDG_DATA_HOME and HOME is set; "
        "playing on without saving");
    ReportSaveProblem("no data folder");
    return;
  }
  auto fail = [this](const std::string& reason) {
    Log::Error("Data folder " + dataDir_.string() + " cannot be used (" + reason +
               "); playing on without saving");
    ReportSaveProblem(reason);
  };
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (ec) return fail(ec.message());
  if (!fs::is_directory(dataDir_, ec)) return fail("not a folder");
  // Permission bits alone do not tell (root ignores them, read-only mounts do not show), so try.
  fs::path probe = dataDir_ / ".write-test";
  Fd fd(CreateFresh(probe));
  if (fd.get() < 0) return fail(Reason(errno));
  fd.Close();
  ::unlink(probe.c_str());
  writable_ = true;
}

std::optional<std::string> Storage::ReadFile(const fs::path& path, std::uintmax_t maxBytes,
                                             std::string* error, bool* unreadable) {
  if (unreadable) *unreadable = false;
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  auto refused = [&](int err) {
    if (unreadable) *unreadable = true;
    return fail("cannot be read (" + Reason(err) + ")");
  };
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return errno == ENOENT ? fail("not found") : refused(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return refused(errno);
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  auto tooLarge = [&](std::uintmax_t size) {
    return fail("is " + std::to_string(size) + " bytes, above the limit of " + std::to_string(maxBytes) +
                " bytes");
  };
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > maxBytes) return tooLarge(size);
  std::string out;
  out.reserve(static_cast<size_t>(size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return refused(errno);
    }
    if (n == 0) break;
    // The file may grow while it is read: the limit holds for what is read, not only the size seen.
    if (out.size() + static_cast<size_t>(n) > maxBytes) return tooLarge(out.size() + static_cast<size_t>(n));
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

bool Storage::Exists(const fs::path& path) const {
  std::error_code ec;
  // The link itself is tested, not its target, so a dangling symlink counts as existing and
  // MoveAside will not rename over it.
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path Storage::TempPathFor(const fs::path& path) {
  fs::path temp = path;
  // Appends to the file name ("prefs.json.tmp"), which keeps the temporary file in the target's
  // folder; rename cannot cross file systems.
  temp += ".tmp";
  return temp;
}

bool Storage::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  std::string error;
  lastReason.clear();
  if (WriteFileAtomic(path, bytes, error)) return true;
  if (!error.empty()) {
    Log::Error(error);
    ReportSaveProblem(lastReason.empty() ? error : lastReason);
  }
  return false;
}

bool Storage::WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string& error) const {
  error.clear();
  if (!writable_) return false;  // reported once, at construction
  const fs::path temp = TempPathFor(path);
  auto fail = [&](const char* step, int err) {
    ::unlink(temp.c_str());
    error = "Could not save " + path.string() + " (" + step + ": " + Reason(err) + ")";
    return false;
  };
  Fd fd(CreateFresh(temp));
  if (fd.get() < 0) {
    // Do not unlink here: whatever still sits at the temporary path (a folder) is not ours.
    error = "Could not save " + path.string() + " (create " + temp.filename().string() + ": " +
            Reason(errno) + ")";
    return false;
  }
  if (!WriteAll(fd.get(), bytes)) return fail("write", errno);
  if (::fsync(fd.get()) != 0) return fail("flush", errno);
  if (fd.Close() != 0) return fail("close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replace", errno);
  SyncFolder(path.parent_path());
  AfterCommit();
  return true;
}

bool Storage::WriteGroup(std::span<const SaveFile> files, std::string& error) {
  WaitForSaves();  // the groups given before this one land first
  lastReason.clear();
  if (WriteGroupSteps(files, error)) return true;
  if (!error.empty()) ReportSaveProblem(lastReason.empty() ? error : lastReason);
  return false;
}

bool Storage::WriteGroupSteps(std::span<const SaveFile> files, std::string& error) {
  error.clear();
  if (!writable_) return false;  // reported once, at construction
  if (files.empty()) return true;
  for (const SaveFile& f : files)
    if (!PlainName(f.name)) {
      error = "Could not save " + std::string(f.name) + " (not a file name in the data folder)";
      return false;
    }
  const int group = ++groupsStarted;
  bool committed = false;
  auto step = [&](const char* what, const fs::path& file) { Step(what, file, group, committed); };
  auto describe = [](std::span<const SaveFile> all) {
    std::string names;
    for (const SaveFile& f : all) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
  };

  // Writes `bytes` to a fresh file at `temp`, flushed to the disk.
  auto writeFresh = [&](const fs::path& temp, std::string_view bytes, const fs::path& named) -> bool {
    Fd fd(CreateFresh(temp));
    if (fd.get() < 0) {
      error = "Could not save " + named.string() + " (create " + temp.filename().string() + ": " +
              Reason(errno) + ")";
      return false;
    }
    const bool wrote = WriteAll(fd.get(), bytes);
    const int writeErr = errno;
    step("write", temp);
    if (!wrote) {
      error = "Could not save " + named.string() + " (write: " + Reason(writeErr) + ")";
      return false;
    }
    const bool synced = ::fsync(fd.get()) == 0;
    const int syncErr = errno;
    step("fsync", temp);
    if (!synced || fd.Close() != 0) {
      error = "Could not save " + named.string() + " (flush: " + Reason(synced ? errno : syncErr) + ")";
      return false;
    }
    return true;
  };

  const fs::path folder = dataDir_;
  auto syncFolder = [&] {
    SyncFolder(folder);
    step("fsync", folder);
  };

  if (files.size() == 1) {
    const fs::path path = DataPath(files[0].name);
    const fs::path temp = TempPathFor(path);
    if (!writeFresh(temp, files[0].bytes, path)) {
      ::unlink(temp.c_str());
      return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      error = "Could not save " + path.string() + " (replace: " + Reason(errno) + ")";
      ::unlink(temp.c_str());
      return false;
    }
    committed = true;
    step("rename", path);
    syncFolder();
    AfterCommit();
    return true;
  }

  // 1. The new files beside the old ones.
  auto removeNew = [&] {
    for (const SaveFile& f : files) ::unlink(NewPathFor(DataPath(f.name)).c_str());
  };
  for (const SaveFile& f : files) {
    if (!writeFresh(NewPathFor(DataPath(f.name)), f.bytes, DataPath(f.name))) {
      removeNew();
      return false;
    }
  }
  syncFolder();

  // 2. The commit record: its rename is the commit point.
  const fs::path record = DataPath(kCommitFileName);
  const fs::path recordTemp = TempPathFor(record);
  std::string text;
  for (const SaveFile& f : files) text += std::string(f.name) + "\n";
  text += "end\n";
  if (!writeFresh(recordTemp, text, record)) {
    error += " while saving " + describe(files);
    ::unlink(recordTemp.c_str());
    removeNew();
    return false;
  }
  if (::rename(recordTemp.c_str(), record.c_str()) != 0) {
    error = "Could not save " + describe(files) + " (commit: " + Reason(errno) + ")";
    ::unlink(recordTemp.c_str());
    removeNew();
    return false;
  }
  committed = true;
  step("rename", record);
  syncFolder();

  // 3. Into place. From here on the group stands: a failure is finished by the next start.
  for (const SaveFile& f : files) {
    const fs::path path = DataPath(f.name);
    if (::rename(NewPathFor(path).c_str(), path.c_str()) != 0) {
      error = "Could not save " + path.string() + " (replace: " + Reason(errno) +
              "); the next start finishes the save";
      return false;
    }
    step("rename", path);
  }
  syncFolder();

  // 4. The record goes, durably, before any later group can write its own ".new" files.
  ::unlink(record.c_str());
  step("unlink", record);
  syncFolder();
  AfterCommit();
  return true;
}

void Storage::RollForward() {
  const fs::path record = DataPath(kCommitFileName);
  ::unlink(TempPathFor(record).c_str());  // an unfinished record: its group never committed
  if (!Exists(record)) return;
  std::string error;
  std::optional<std::string> text = IsRegular(record) ? ReadFile(record, 64 * 1024, &error) : std::nullopt;
  std::vector<std::string> names;
  bool whole = false;
  if (text) {
    size_t at = 0;
    while (at < text->size()) {
      const size_t nl = text->find('\n', at);
      if (nl == std::string::npos) break;
      std::string line = text->substr(at, nl - at);
      at = nl + 1;
      if (line == "end") {
        whole = at == text->size();
        break;
      }
      if (!PlainName(line)) break;
      names.push_back(std::move(line));
    }
  }
  const int group = ++groupsStarted;
  if (!whole) {
    // Only this program writes the record, whole, by rename: anything else is not ours to act on.
    Log::Warning("Save commit record " + record.string() + " is not one this game wrote; removed");
  } else {
    int moved = 0;
    for (const std::string& name : names) {
      const fs::path path = DataPath(name);
      const fs::path fresh = NewPathFor(path);
      if (!IsRegular(fresh)) continue;  // renamed already before the kill
      if (::rename(fresh.c_str(), path.c_str()) != 0) {
        // The old file stays, and so does the record: the next start tries again.
        Log::Error("Could not finish the interrupted save of " + path.string() + " (" + Reason(errno) + ")");
        ReportSaveProblem(Reason(errno));
        return;
      }
      Step("rename", path, group, true);
      ++moved;
    }
    SyncFolder(dataDir_);
    Log::Info("Finished an interrupted save: " + std::to_string(moved) + " of " +
              std::to_string(names.size()) + " files put in place");
  }
  ::unlink(record.c_str());
  Step("unlink", record, group, true);
  SyncFolder(dataDir_);
}

void Storage::ReportSaveProblem(std::string reason) {
  std::lock_guard lock(problemMutex_);
  if (!saveProblem_) saveProblem_ = std::move(reason);
}

Storage::~Storage() {
  {
    std::lock_guard lock(jobsMutex_);
    stopWriter_ = true;
  }
  jobsChanged_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void Storage::WriteGroupBehind(std::vector<std::pair<std::string, std::string>> files,
                               std::vector<std::string> savedLines) {
  if constexpr (!compat::kHasThreads) {
    std::vector<SaveFile> group;
    group.reserve(files.size());
    for (const auto& [name, bytes] : files) group.push_back(SaveFile{name, bytes});
    std::string error;
    if (WriteGroup(group, error)) {
      for (const std::string& line : savedLines) Log::Info(line);
    } else if (!error.empty()) {
      Log::Error(error);
    }
    return;
  }
  {
    std::lock_guard lock(jobsMutex_);
    jobs_.push_back(Job{std::move(files), std::move(savedLines)});
    if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  }
  jobsChanged_.notify_all();
}

void Storage::WriterLoop() {
  std::unique_lock lock(jobsMutex_);
  for (;;) {
    jobsChanged_.wait(lock, [this] { return stopWriter_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopped, and nothing is left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    writing_ = true;
    lock.unlock();
    std::vector<SaveFile> group;
    for (const auto& [name, bytes] : job.files) group.push_back(SaveFile{name, bytes});
    std::string error;
    lastReason.clear();
    const bool ok = WriteGroupSteps(group, error);
    if (!ok && !error.empty()) ReportSaveProblem(lastReason.empty() ? error : lastReason);
    lock.lock();
    if (ok)
      for (std::string& line : job.savedLines) finished_.emplace_back(false, std::move(line));
    else if (!error.empty())
      finished_.emplace_back(true, std::move(error));
    writing_ = false;
    jobsChanged_.notify_all();
  }
}

void Storage::WaitForSaves() {
  {
    std::unique_lock lock(jobsMutex_);
    jobsChanged_.wait(lock, [this] { return jobs_.empty() && !writing_; });
  }
  ReportBehindWrites();
}

void Storage::ReportBehindWrites() {
  std::vector<std::pair<bool, std::string>> lines;
  {
    std::lock_guard lock(jobsMutex_);
    if (finished_.empty()) return;
    lines.swap(finished_);
  }
  // The log belongs to the frame thread: the writer leaves its lines here.
  for (const auto& [isError, line] : lines) {
    if (isError)
      Log::Error(line);
    else
      Log::Info(line);
  }
}

bool Storage::Delete(const fs::path& path) {
  if (!writable_) return false;
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) {
    Log::Error("Could not delete " + path.string() + " (" + ec.message() + ")");
    return false;
  }
  AfterCommit();
  return true;
}

std::optional<fs::path> Storage::MoveAside(const fs::path& path) {
  if (!writable_) return std::nullopt;
  fs::path target = path;
  target += ".corrupt";
  // Looks for a free name because rename would silently replace an earlier copy: first .corrupt,
  // then .corrupt.1 up to .corrupt.999. If all are taken the file stays put, and Prefs then
  // refuses to save over it.
  for (int n = 1; Exists(target); ++n) {
    if (n > 999) {
      Log::Error("Could not move " + path.string() + " aside (too many .corrupt copies)");
      return std::nullopt;
    }
    target = path;
    target += ".corrupt." + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Log::Error("Could not move " + path.string() + " aside (" + Reason(errno) + ")");
    return std::nullopt;
  }
  SyncFolder(path.parent_path());
  return target;
}

}  // namespace sl
