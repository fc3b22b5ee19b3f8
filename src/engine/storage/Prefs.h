#pragma once
// The key-value preference store: integers, floats and strings under string keys, kept in
// "prefs.json" in the data folder. The file is read once at construction.
//
// Write-behind: a change updates memory at once and marks the store dirty; a writer thread then
// replaces the file atomically, at most once per write interval (changes in between are coalesced
// into one write), so a change made during play costs no file I/O on the frame thread. Flush()
// writes synchronously what is pending; the scene calls it at application pause and quit, and the
// destructor (scene end) does too. Setting a value the store already holds marks nothing.
//
// Threads: every public function belongs to the frame thread. The writer only reads the values,
// under the mutex that the frame thread holds while it changes them; it never logs (the log is not
// thread-safe): a failed background write is logged by the frame thread at its next change or flush.
//
// Each key holds one type. A getter of another type than the stored one returns its default, as
// if the key were absent (HasKey still says true); a setter of another type replaces the value.
//
// A file that cannot be read or parsed, or has the wrong shape, is moved aside as
// "prefs.json.corrupt" with a warning, and the store starts empty.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace sl {

class Storage;

class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  /// Shortest time between two background writes: at most four writes a second.
  static constexpr std::chrono::milliseconds kDefaultWriteInterval{250};

  /// Loads the store from the data folder of `storage`, which must outlive it. Changes reach the
  /// file in the background at most once per `writeInterval`.
  explicit Prefs(Storage& storage, std::chrono::milliseconds writeInterval = kDefaultWriteInterval);
  /// Stops the writer and writes what is pending.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  bool HasKey(std::string_view key) const;
  /// Removes the key (writes only when it was there).
  void DeleteKey(std::string_view key);
  /// Removes every key (writes only when there was one).
  void DeleteAll();

  /// The stored integer, or `defaultValue` when the key is absent or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The stored float, bit for bit as it was set, or `defaultValue` (absent or another type).
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  /// The stored string, or `defaultValue` when the key is absent or holds another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  /// The stored string without a copy (for per-frame checks), or null; valid until the next change.
  const std::string* FindString(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  /// Writes the file now, pending changes or not; false when it could not be written (the values
  /// stay in memory).
  bool Save();
  /// Writes the file now when a change is pending (waiting for a background write under way);
  /// true when the file holds every change afterwards.
  bool Flush();
  /// Whether a change has not reached the file yet.
  bool dirty() const;
  /// How many times the file was replaced (background and synchronous writes), for tests and tools.
  int writeCount() const { return writeCount_.load(); }

  /// Calls f(key, value) for every key in key order; value is an int, a float or a std::string.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& entry : values_) {
      const std::string& key = entry.first;
      std::visit([&](const auto& v) { f(key, v); }, entry.second);
    }
  }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  /// Parses the file's text into `out`; false when it is not a preference file.
  static bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out);
  std::string Serialize() const;
  void Set(std::string_view key, Value value);
  /// Marks a change (the caller holds valuesMutex_ while it changes values_) and wakes the writer.
  void MarkDirtyLocked();
  /// Takes a snapshot of the values when `onlyIfDirty` allows, and writes it; the caller holds
  /// writeMutex_, so snapshots reach the file in the order they were taken.
  bool WriteSnapshot(bool onlyIfDirty, std::string& error);
  void WriterLoop();
  /// Logs a failure of the background writer (frame thread only).
  void ReportWriterError();

  Storage& storage_;
  const std::chrono::milliseconds writeInterval_;
  // Written by the frame thread only, under valuesMutex_; read without it by the frame thread and
  // under it by the writer.
  std::map<std::string, Value, std::less<>> values_;
  // A bad file that could not be moved aside must not be overwritten: it may be player data.
  bool saveBlocked_ = false;

  mutable std::mutex valuesMutex_;  // guards values_ writes and the fields below up to writeMutex_
  std::condition_variable wake_;
  bool stop_ = false;
  uint64_t generation_ = 0;        // counts changes
  uint64_t storedGeneration_ = 0;  // the change the file holds; dirty while they differ
  std::string writerError_;
  std::mutex writeMutex_;  // one file replace at a time, in snapshot order
  std::atomic<int> writeCount_{0};
  std::thread writer_;  // started at the first change
};

}  // namespace sl
