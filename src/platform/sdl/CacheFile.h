#pragma once
// A file of keyed blobs in the data folder's cache, for work that start-up would otherwise redo
// (linked shader programs, rasterised icons). Everything in it can be rebuilt, so a file that is
// missing, damaged or written for another set (another driver, another format) is ignored as a
// whole, and the next Save writes it afresh. Entries nobody asked for in a run are dropped on save,
// so the file never fills up with what older builds left behind.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace sl {
class Storage;
}

namespace sl::sdl {

/// A 64-bit hash of `bytes` (keys and the file checksum; not for security); `seed` chains several
/// pieces into one key.
uint64_t HashBytes(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

class CacheFile {
 public:
  /// A larger file is not read (a damaged length must not exhaust memory).
  static constexpr std::uintmax_t kFileLimit = std::uintmax_t{64} << 20;
  /// How a file's load went (observable for tests and the start-up log).
  enum class LoadResult { Loaded, Missing, Damaged, OtherSet };

  CacheFile() = default;
  /// `setKey` names what the entries were made for; a file made for another set is not used.
  CacheFile(std::filesystem::path path, uint64_t setKey) : path_(std::move(path)), setKey_(setKey) {}

  bool enabled() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  /// Reads the file; anything other than Loaded leaves the cache empty.
  LoadResult Load();
  /// The entry for `key`, or null; a found entry is kept by the next Save.
  const std::string* Find(uint64_t key);
  /// Adds or replaces an entry; the next Save writes the file.
  void Put(uint64_t key, std::string bytes);
  /// Entries found and entries put since the last Load.
  int hits() const { return hits_; }
  int puts() const { return puts_; }
  /// True when the file on disk differs from what this run used (new entries, unused ones, or a
  /// file that could not be used).
  bool dirty() const;
  /// Writes the entries used or added in this run through an atomic replace, creating the cache
  /// folder; false with `error` set when it cannot. Does nothing when not dirty.
  bool Save(const Storage& storage, std::string& error);

  /// The file's bytes for `entries` (tests build good and bad files with it).
  static std::string Encode(uint64_t setKey, const std::map<uint64_t, std::string>& entries);
  /// Parses `bytes`; Damaged for a wrong magic, a bad length or checksum, OtherSet for another set.
  static LoadResult Decode(std::string_view bytes, uint64_t setKey, std::map<uint64_t, std::string>& out);

 private:
  std::filesystem::path path_;
  uint64_t setKey_ = 0;
  std::map<uint64_t, std::string> entries_;
  std::set<uint64_t> used_;
  bool fileMatches_ = false;  // the file on disk holds exactly entries_ as loaded
  bool added_ = false;
  int hits_ = 0, puts_ = 0;
};

}  // namespace sl::sdl
