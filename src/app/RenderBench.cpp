#include "app/RenderBench.h"

#ifdef SIXLANES_HAS_SDL
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/scene/Scene.h"
#include "game/scene/FieldFixture.h"
#include "game/scene/GameScene.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/PassMeter.h"

namespace sl::app {
namespace {

// Frames drawn before measuring: the first start's language panel gives way to the menu, and the
// glyph atlas holds the field's numbers.
constexpr int kMenuWarmUp = 120;
constexpr int kFieldWarmUp = 60;

// The machine's load drifts over a run: the parts take turns in rounds, and each part's figures
// pool the frames of all its rounds.
constexpr int kRounds = 4;

// With --passes, one frame in this many is drawn a second time, unseen, to count its pixels.
constexpr int kCountEvery = 30;

struct Part {
  sdl::FrameStats stats;
  sdl::FrameStats cpu;  // processor time of all the program's threads (the renderer's included)
  long worldCalls = 0;
  int measured = 0;
  int maxWorldCalls = 0;
  double scaleSum = 0;
  float minScale = 1, maxScale = 0;
  sdl::PassMeter* meter = nullptr;  // --passes: times every measured frame's passes
};

/// Draws `warmUp` frames, then measures `frames` whole frames (events, step, draw, present). A
/// null `scene` measures empty frames.
template <class Step>
bool Measure(sdl::FrontEnd& front, Scene* scene, int warmUp, int frames, Step step, Part& out) {
  using Clock = std::chrono::steady_clock;
  for (int f = -warmUp; f < frames; ++f) {
    const bool measured = f >= 0;
    front.SetPassMeter(measured ? out.meter : nullptr, false);
    auto begin = Clock::now();
    const std::clock_t cpuBegin = std::clock();
    int calls = 0;
    if (scene) {
      if (front.PumpEvents(*scene) == sdl::PumpResult::Quit) return false;
      step();
      calls = front.Render(*scene);
    } else {
      front.RenderEmpty();
    }
    front.Present();
    if (!measured) continue;
    out.stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - begin).count(), calls);
    out.cpu.Add(1000.0 * static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC, calls);
    const int world = scene ? front.worldDrawCalls() : 0;
    if (scene) {
      out.scaleSum += front.sceneScale();
      out.minScale = std::min(out.minScale, front.sceneScale());
      out.maxScale = std::max(out.maxScale, front.sceneScale());
    }
    out.worldCalls += world;
    out.maxWorldCalls = std::max(out.maxWorldCalls, world);
    ++out.measured;
    if (out.meter && scene && f % kCountEvery == 0) {
      // The same frame again, into the meter's own frame, counting what each pass writes.
      front.SetPassMeter(out.meter, true);
      front.Render(*scene);
    }
  }
  front.SetPassMeter(nullptr, false);
  return true;
}

SceneOptions BaseOptions(const AppOptions& options, const sdl::FrontEnd& front) {
  SceneOptions so;
  so.contentDir = ContentDir(options);
  so.seed = options.seed;
  so.screenWidth = front.width();
  so.screenHeight = front.height();
  return so;
}

sdl::FrameSummary Print(const char* name, const Part& p) {
  sdl::FrameSummary s = p.stats.Summarise();
  double world = p.measured > 0 ? static_cast<double>(p.worldCalls) / p.measured : 0;
  std::printf("%s frame time median: %.2f ms\n%s frame time p95: %.2f ms\n", name, s.medianMs, name, s.p95Ms);
  // On a busy machine the wall clock also counts waiting; the processor time does not.
  std::printf("%s processor time per frame median: %.2f ms\n", name, p.cpu.Summarise().medianMs);
  if (p.maxScale > 0)
    std::printf("%s scene scale: %.2f on average (%.1f to %.1f)\n", name,
                p.scaleSum / std::max(1, p.measured), p.minScale, p.maxScale);
  if (p.maxWorldCalls > 0 || s.maxDrawCalls > 0)
    std::printf("%s draw calls per frame: %.1f (max %d), of them world %.1f (max %d)\n", name,
                s.meanDrawCalls, s.maxDrawCalls, world, p.maxWorldCalls);
  return s;
}

/// One round of the menu: a first start, its language panel, then the main menu.
bool MenuRound(const AppOptions& options, sdl::FrontEnd& front, int frames, Part& menu) {
  ScratchDataDir dir;
  SceneOptions so = BaseOptions(options, front);
  so.dataDir = dir.path();
  Scene scene(so);
  front.Attach(scene);
  BuildGameScene(scene);
  bool ran = Measure(
      front, &scene, kMenuWarmUp, frames, [&] { scene.Step(options.dt); }, menu);
  scene.ApplicationQuit();
  return ran;
}

/// One round of the field with the flame on; the last one leaves its picture when asked.
bool FieldRound(const AppOptions& options, sdl::FrontEnd& front, int frames, bool last, Part& field) {
  FieldFixture fixture(BaseOptions(options, front),
                       FieldOptions{.flame = true, .showHud = true, .vignette = true});
  front.Attach(fixture.scene());
  if (!Measure(
          front, &fixture.scene(), kFieldWarmUp, frames, [&] { fixture.Frame(options.dt); }, field))
    return false;
  if (last && !options.screenshot.empty()) {
    front.Render(fixture.scene());
    if (!front.Screenshot(options.screenshot))
      std::fprintf(stderr, "sixlanes: screenshot cannot be written\n");
  }
  fixture.scene().ApplicationQuit();
  return true;
}

/// One round of empty frames: the clear and the swap, nothing drawn.
bool EmptyRound(sdl::FrontEnd& front, int frames, Part& empty) {
  return Measure(
      front, nullptr, kFieldWarmUp, frames, [] {}, empty);
}

/// The pass table of `meter`: per pass, its draws, time and pixels per frame, against the whole
/// frame's `cpuMs` and `wallMs`.
void PrintPasses(const char* name, const sdl::PassMeter& meter, const sdl::FrontEnd& front, double cpuMs,
                 double wallMs) {
  const sdl::PassMeter::Totals& t = meter.totals();
  const double timed = std::max(1, t.timedFrames), counted = std::max(1, t.countedFrames);
  const double screen = static_cast<double>(front.width()) * front.height();
  std::printf("%s passes (%d frames timed, %d counted; a GPU finish around each draw):\n", name,
              t.timedFrames, t.countedFrames);
  std::printf("  %-20s %6s %10s %10s %12s %9s\n", "pass", "draws", "cpu ms", "wall ms", "pixels", "overdraw");
  double cpu = 0, wall = 0, pixels = 0;
  for (int i = 0; i < sdl::kDrawPasses; ++i) {
    const auto k = static_cast<size_t>(i);
    if (t.draws[k] == 0) continue;
    cpu += t.cpuMs[k] / timed;
    wall += t.wallMs[k] / timed;
    pixels += t.pixels[k] / counted;
    std::printf("  %-20s %6.1f %10.2f %10.2f %12.0f %9.2f\n",
                sdl::DrawPassName(static_cast<sdl::DrawPass>(i)),
                static_cast<double>(t.draws[k]) / (t.timedFrames + t.countedFrames), t.cpuMs[k] / timed,
                t.wallMs[k] / timed, t.pixels[k] / counted, t.pixels[k] / counted / screen);
  }
  std::printf("  %-20s %6s %10.2f %10.2f %12.0f %9.2f\n", "all passes", "", cpu, wall, pixels,
              pixels / screen);
  std::printf("  %-20s %6s %10.2f %10.2f\n", "rest of the frame", "", cpuMs - cpu, wallMs - wall);
}

}  // namespace

int RunFieldRenderBench(const AppOptions& options, sdl::FrontEnd& front) {
  const int frames = options.frames >= 0 ? options.frames : kFieldBenchFrames;
  Part menu, field, empty;
  sdl::PassMeter menuPasses, fieldPasses;
  if (options.passes) {
    menu.meter = &menuPasses;
    field.meter = &fieldPasses;
  }
  for (int round = 0; round < kRounds; ++round) {
    // Rounds share the frames out; the first ones take what does not divide evenly.
    const int n = frames / kRounds + (round < frames % kRounds ? 1 : 0);
    if (!EmptyRound(front, n, empty) || !MenuRound(options, front, n, menu) ||
        !FieldRound(options, front, n, round == kRounds - 1, field))
      return 0;  // the window was closed
  }
  std::printf("renderer: %s\nscreen: %dx%d\nframes: %d of each, in %d rounds\n", front.rendererName().c_str(),
              front.width(), front.height(), frames, kRounds);
  const sdl::FrameSummary e = Print("empty", empty);
  const sdl::FrameSummary m = Print("menu", menu);
  const sdl::FrameSummary f = Print("field", field);
  std::printf("field / menu: %.2f\n", m.medianMs > 0 ? f.medianMs / m.medianMs : 0);
  const double ec = empty.cpu.Summarise().medianMs, mc = menu.cpu.Summarise().medianMs,
               fc = field.cpu.Summarise().medianMs;
  std::printf("field / menu, processor time: %.2f\n", mc > 0 ? fc / mc : 0);
  // The empty frame (the clear and the swap) is the floor: these ratios are the renderer's own cost.
  std::printf("menu / empty: %.2f\nfield / empty: %.2f\n", e.medianMs > 0 ? m.medianMs / e.medianMs : 0,
              e.medianMs > 0 ? f.medianMs / e.medianMs : 0);
  std::printf("menu / empty, processor time: %.2f\nfield / empty, processor time: %.2f\n",
              ec > 0 ? mc / ec : 0, ec > 0 ? fc / ec : 0);
  if (options.passes) {
    PrintPasses("menu", menuPasses, front, mc, m.medianMs);
    PrintPasses("field", fieldPasses, front, fc, f.medianMs);
  }
  return 0;
}

}  // namespace sl::app
#endif
