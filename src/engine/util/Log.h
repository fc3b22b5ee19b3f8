#pragma once
// One replaceable log sink: the front end prints, tests capture and assert the fixed texts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Replaces the sink; returns the previous one so it can be restored. An empty sink discards.
  static Sink SetSink(Sink sink);
  /// The default sink: warnings and errors to stderr, info to stderr only when verbose.
  static void SetVerbose(bool verbose);
  static const char* LevelName(LogLevel level);
};

/// Captures every log line while it lives (tests), then restores the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// Whether a line with exactly this text (at this level, if given) was logged.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  /// Whether any line contains this fragment.
  bool ContainsFragment(std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  Log::Sink previous_;
};

}  // namespace sl
