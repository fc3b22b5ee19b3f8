/*
 * Passes each message to one sink shared by the whole program, which prints to stderr until
 * replaced. LogCapture takes that sink over for its lifetime and hands back the one it found, so
 * nested captures must end in reverse order.
 */
#include "engine/util/Log.h"

#include <cstdio>

namespace sl {
namespace {

bool g_verbose = false;

void DefaultSink(LogLevel level, std::string_view text) {
  if (level == LogLevel::Info && !g_verbose) return;
  // The view need not end in a zero byte, so its length is given as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
  // Created on first use, so logging already works while other globals are being initialised.
  static Log::Sink sink = DefaultSink;
  return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) sink(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetVerbose(bool verbose) { g_verbose = verbose; }

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    // The view may not outlast the call, so the text is copied. The sink holds this object's
    // address until the destructor replaces it.
    entries_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& e : entries_)
    if (e.text == text) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text == text) return true;
  return false;
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

}  // namespace sl
