#pragma once
// The two folders the game reads and writes: the persistent data folder (profile files,
// preferences) and the packaged content folder (language files, designers' data).
//
// Writes into the data folder are atomic replaces: a crash or a kill during a save leaves either
// the old file or the new one. When the data folder cannot be created or written, one error is
// logged at construction and the game plays on in memory: every later write returns false quietly.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

class Storage {
 public:
  /// Read limits, far above anything the game writes: a larger file is refused as unusable, so a
  /// huge or sparse file cannot exhaust memory.
  static constexpr std::uintmax_t kSaveFileLimit = std::uintmax_t{1} << 20;      // saves, preferences
  static constexpr std::uintmax_t kContentFileLimit = std::uintmax_t{16} << 20;  // content/ files

  /// Resolves both folders (an empty argument picks the default, see the Resolve functions) and
  /// creates the data folder when it is missing.
  Storage(std::filesystem::path dataDir, std::filesystem::path contentDir);

  /// `given` if not empty, else $SIXLANES_DATA_DIR, else $XDG_DATA_HOME/sixlanes (absolute only),
  /// else $HOME/.local/share/sixlanes; empty when none of these is set.
  static std::filesystem::path ResolveDataDir(std::filesystem::path given);
  /// `given` if not empty, else $SIXLANES_CONTENT_DIR, else "content" under the current folder.
  static std::filesystem::path ResolveContentDir(std::filesystem::path given);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }
  /// False when the data folder could not be created or written; writes then fail quietly.
  bool writable() const { return writable_; }

  std::filesystem::path DataPath(std::string_view name) const { return dataDir_ / name; }
  std::filesystem::path ContentPath(std::string_view name) const { return contentDir_ / name; }

  /// The whole file, byte for byte; nothing when it is missing, cannot be read or holds more than
  /// `maxBytes`. `error` (when given) then says why: "not found", "cannot be read (reason)",
  /// "not a regular file" or "is N bytes, above the limit of M bytes". Needs no Storage (tools).
  static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                             std::string* error = nullptr);
  /// Whether something (a file, a folder) exists at `path`.
  bool Exists(const std::filesystem::path& path) const;
  /// Replaces `path` with `bytes` through a temporary file in the same folder (write, flush, fsync,
  /// rename, fsync the folder). On failure the old file is untouched, the temporary file is gone,
  /// an error naming the file is logged, and false is returned.
  bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
  /// The same without logging (for a writer thread: the log belongs to the frame thread); on failure
  /// `error` holds the line the logging form would have written.
  bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error) const;
  /// Removes the file; true when nothing is left at `path` afterwards.
  bool Delete(const std::filesystem::path& path);
  /// Renames a file that cannot be used to "<name>.corrupt" (or ".corrupt.1", ".corrupt.2", ... when
  /// taken) so that player data is never lost; returns the new path, or nothing on failure (logged).
  std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

  /// Called after every file replace or delete that succeeded, on the thread that made it (the
  /// browser build copies the data folder to lasting storage then). Empty: nothing is called.
  void SetAfterCommit(std::function<void()> fn) { afterCommit_ = std::move(fn); }

  /// The temporary file that WriteFileAtomic uses for `path` (for tests and tools).
  static std::filesystem::path TempPathFor(const std::filesystem::path& path);

 private:
  void PrepareDataDir();

  std::filesystem::path dataDir_, contentDir_;
  bool writable_ = false;
  std::function<void()> afterCommit_;
};

}  // namespace sl
