#pragma once
// App-event analytics as the game sees it: start, report whether it is initialised, and record
// named events with a few parameters. A real SDK plugs in behind AnalyticsProvider. The shipped one,
// FileAnalytics, appends each event as one JSON line to a file in the data folder, on a thread of its
// own so the frame never waits for the disk; the file is bounded and rotated.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace sl {

class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;
  /// Starts the SDK; `done(initialised)` may be called on any thread.
  virtual void Initialize(std::function<void(bool initialised)> done) = 0;
  virtual bool IsInitialized() const = 0;
  /// Records one event; must not block the caller.
  virtual void LogEvent(const std::string& name, const nlohmann::json& parameters) = 0;
  /// Events recorded since the start (for the state report).
  virtual uint64_t eventCount() const = 0;
};

class FileAnalytics : public AnalyticsProvider {
 public:
  /// The file grows to about this size, then becomes `<file>.1` (the older one is dropped).
  static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
  /// Events waiting for the writer beyond this are dropped (and counted), so a stalled disk cannot
  /// grow memory without end.
  static constexpr size_t kMaxQueued = 1024;

  /// Appends to `file`; an empty path switches the log off (no data folder).
  explicit FileAnalytics(std::filesystem::path file);
  ~FileAnalytics() override;  // writes what is queued, then stops the writer
  FileAnalytics(const FileAnalytics&) = delete;
  FileAnalytics& operator=(const FileAnalytics&) = delete;

  void Initialize(std::function<void(bool)> done) override;
  bool IsInitialized() const override { return initialized_; }
  void LogEvent(const std::string& name, const nlohmann::json& parameters) override;
  uint64_t eventCount() const override { return count_; }

  /// Blocks until every queued line is on disk (tests; the quit).
  void Flush();
  const std::filesystem::path& file() const { return file_; }
  uint64_t dropped() const;

 private:
  void Run();
  void Write(const std::string& line);

  std::filesystem::path file_;
  bool initialized_ = false;
  uint64_t count_ = 0;
  uint64_t sequence_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::string> queue_;
  bool writing_ = false;
  bool stop_ = false;
  uint64_t dropped_ = 0;
  std::thread writer_;  // started by the first event
};

}  // namespace sl
