#pragma once
// Frame-time figures of a benchmark run.
#include <cstddef>
#include <vector>

namespace sl::sdl {

struct FrameSummary {
  int frames = 0;
  double medianMs = 0, p95Ms = 0, meanDrawCalls = 0;
  int maxDrawCalls = 0;
};

class FrameStats {
 public:
  void Reserve(int frames) { ms_.reserve(static_cast<size_t>(frames > 0 ? frames : 0)); }
  void Add(double milliseconds, int drawCalls) {
    ms_.push_back(milliseconds);
    calls_.push_back(drawCalls);
  }
  /// Median and 95th percentile (nearest rank) of the frame times; draw calls per frame.
  FrameSummary Summarise() const;

 private:
  std::vector<double> ms_;
  std::vector<int> calls_;
};

}  // namespace sl::sdl
