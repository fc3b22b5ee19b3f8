#pragma once
// Where the time from launch to the first frame goes, by phase (fonts, shaders, icons, content...),
// for `sixlanes --bench-startup`. A phase timed twice adds up. Frame thread only.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace sl::sdl {

class StartupTimes {
 public:
  using Clock = std::chrono::steady_clock;

  /// The one record; its clock starts at the first call (the program calls it first thing).
  static StartupTimes& Get();
  void Add(const std::string& phase, double ms);
  /// Milliseconds since the record was created.
  double SinceStart() const;
  /// One line per phase in the order first seen, then the rest and the total.
  std::string Report(double totalMs) const;

 private:
  StartupTimes() : start_(Clock::now()) {}
  Clock::time_point start_;
  std::vector<std::pair<std::string, double>> phases_;
};

/// Times the enclosing block as `phase`.
class StartupPhase {
 public:
  explicit StartupPhase(const char* phase) : phase_(phase), begin_(StartupTimes::Clock::now()) {}
  ~StartupPhase() {
    StartupTimes::Get().Add(
        phase_, std::chrono::duration<double, std::milli>(StartupTimes::Clock::now() - begin_).count());
  }
  StartupPhase(const StartupPhase&) = delete;
  StartupPhase& operator=(const StartupPhase&) = delete;

 private:
  const char* phase_;
  StartupTimes::Clock::time_point begin_;
};

}  // namespace sl::sdl
