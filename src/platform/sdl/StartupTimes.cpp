/*
 * Sums the milliseconds reported under a phase name and formats the totals as a table, finding the
 * unphased time by subtraction.
 */
#include "platform/sdl/StartupTimes.h"

#include <cstdio>

namespace sl::sdl {

StartupTimes& StartupTimes::Get() {
  static StartupTimes times;
  return times;
}

void StartupTimes::Add(const std::string& phase, double ms) {
  // A linear search, so `phases_` keeps the first-seen order for the report.
  for (auto& [name, total] : phases_)
    if (name == phase) {
      total += ms;
      return;
    }
  phases_.emplace_back(phase, ms);
}

double StartupTimes::SinceStart() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
}

std::string StartupTimes::Report(double totalMs) const {
  std::string out;
  char line[128];
  double timed = 0;
  for (const auto& [name, ms] : phases_) {
    std::snprintf(line, sizeof line, "  %-22s %8.1f ms\n", name.c_str(), ms);
    out += line;
    timed += ms;
  }
  // Phases should not nest, since time counted under two names is subtracted twice. Phases of 60
  // and 30 in 100 ms leave 10 here.
  std::snprintf(line, sizeof line, "  %-22s %8.1f ms\n", "other", totalMs - timed);
  out += line;
  std::snprintf(line, sizeof line, "start-up to first frame shown: %.1f ms\n", totalMs);
  out += line;
  return out;
}

}  // namespace sl::sdl
