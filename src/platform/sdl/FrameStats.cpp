/*
 * Sorts a copy of the frame times for the median and the percentile, and walks the draw counts
 * once for mean and maximum; with no frames it returns zeros, which also avoids dividing by zero.
 */
#include "platform/sdl/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace sl::sdl {

FrameSummary FrameStats::Summarise() const {
  FrameSummary s;
  s.frames = static_cast<int>(ms_.size());
  if (ms_.empty()) return s;
  std::vector<double> sorted = ms_;
  std::sort(sorted.begin(), sorted.end());
  size_t n = sorted.size();
  s.medianMs = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  // Nearest rank counts from 1: 10 frames give ceil(9.5) = 10, the slowest frame, at index 9.
  size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
  s.p95Ms = sorted[std::clamp<size_t>(rank, 1, n) - 1];
  double total = 0;
  for (int c : calls_) {
    total += c;
    s.maxDrawCalls = std::max(s.maxDrawCalls, c);
  }
  s.meanDrawCalls = total / static_cast<double>(calls_.size());
  return s;
}

}  // namespace sl::sdl
