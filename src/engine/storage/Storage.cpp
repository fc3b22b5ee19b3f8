#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace sl {
namespace {

// An unset and an empty variable mean the same: use the next default.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

std::string Reason(int err) { return std::strerror(err); }

// Closes on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  /// Closes now and reports the result (close can report a delayed write error).
  int Close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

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

}  // namespace

Storage::Storage(fs::path dataDir, fs::path contentDir)
    : dataDir_(ResolveDataDir(std::move(dataDir))), contentDir_(ResolveContentDir(std::move(contentDir))) {
  PrepareDataDir();
}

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
    return;
  }
  auto fail = [this](const std::string& reason) {
    Log::Error("Data folder " + dataDir_.string() + " cannot be used (" + reason +
               "); playing on without saving");
  };
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (ec) return fail(ec.message());
  if (!fs::is_directory(dataDir_, ec)) return fail("not a folder");
  // Permission bits alone do not tell (root ignores them, read-only mounts do not show), so try.
  fs::path probe = dataDir_ / ".write-test";
  Fd fd(::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return fail(Reason(errno));
  fd.Close();
  ::unlink(probe.c_str());
  writable_ = true;
}

std::optional<std::string> Storage::ReadFile(const fs::path& path, std::uintmax_t maxBytes,
                                             std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return fail(errno == ENOENT ? "not found" : "cannot be read (" + Reason(errno) + ")");
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return fail("cannot be read (" + Reason(errno) + ")");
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
      return fail("cannot be read (" + Reason(errno) + ")");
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
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path Storage::TempPathFor(const fs::path& path) {
  fs::path temp = path;
  temp += ".tmp";
  return temp;
}

bool Storage::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  std::string error;
  if (WriteFileAtomic(path, bytes, error)) return true;
  if (!error.empty()) Log::Error(error);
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
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    // Do not unlink here: whatever sits at the temporary path is not ours.
    error = "Could not save " + path.string() + " (create " + temp.filename().string() + ": " +
            Reason(errno) + ")";
    return false;
  }
  if (!WriteAll(fd.get(), bytes)) return fail("write", errno);
  if (::fsync(fd.get()) != 0) return fail("flush", errno);
  if (fd.Close() != 0) return fail("close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replace", errno);
  SyncFolder(path.parent_path());
  if (afterCommit_) afterCommit_();
  return true;
}

bool Storage::Delete(const fs::path& path) {
  if (!writable_) return false;
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) {
    Log::Error("Could not delete " + path.string() + " (" + ec.message() + ")");
    return false;
  }
  if (afterCommit_) afterCommit_();
  return true;
}

std::optional<fs::path> Storage::MoveAside(const fs::path& path) {
  if (!writable_) return std::nullopt;
  fs::path target = path;
  target += ".corrupt";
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
