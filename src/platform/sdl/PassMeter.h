#pragma once
// Where a frame's GPU work goes, for the render benchmark's pass table: each draw is put in a
// group (sky, track, grid layers, ...) and the meter either times the groups, finishing the GPU
// around each one, or counts the pixels each one writes, through the stencil buffer of a frame of
// its own. Normal frames have no meter and pay nothing for it.
#include <array>
#include <chrono>
#include <ctime>

#include "platform/sdl/GlProgram.h"

namespace sl::sdl {

enum class DrawPass { Sky, Track, Layers, Opaque, Effects, Labels, Compose, Interface, Count };
constexpr int kDrawPasses = static_cast<int>(DrawPass::Count);
const char* DrawPassName(DrawPass pass);

class PassMeter {
 public:
  enum class Mode { Time, Count };
  PassMeter() = default;
  ~PassMeter();
  PassMeter(const PassMeter&) = delete;
  PassMeter& operator=(const PassMeter&) = delete;

  /// Starts a frame of `width` x `height`. Counting draws into the meter's own frame, bound here
  /// (the caller binds it again after each framebuffer change of its own, through target()).
  void BeginFrame(Mode mode, int width, int height);
  void EndFrame();
  Mode mode() const { return mode_; }
  /// The framebuffer the frame draws to while counting (0 while timing).
  unsigned target() const { return mode_ == Mode::Count ? fbo_ : 0; }
  /// Around one draw of `pass`.
  void Before(DrawPass pass);
  void After(DrawPass pass);

  /// Totals since the start: processor and wall milliseconds (timing frames) and pixels written
  /// (counting frames), per pass; and the frames of each mode.
  struct Totals {
    std::array<double, kDrawPasses> cpuMs{}, wallMs{}, pixels{};
    std::array<long, kDrawPasses> draws{};
    int timedFrames = 0, countedFrames = 0;
  };
  const Totals& totals() const { return totals_; }
  void Reset() { totals_ = {}; }

 private:
  bool Prepare(int width, int height);
  /// Pixels whose stencil is not 0, weighted by its value.
  double CountStencil();

  Mode mode_ = Mode::Time;
  int width_ = 0, height_ = 0;
  unsigned fbo_ = 0, color_ = 0, depthStencil_ = 0, vao_ = 0;
  GlProgram fill_;
  std::clock_t cpuBegin_ = 0;
  std::chrono::steady_clock::time_point wallBegin_;
  Totals totals_;
};

}  // namespace sl::sdl
