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

namespace sl::app {
namespace {

// Frames drawn before measuring: the first start's language panel gives way to the menu, and the
// glyph atlas holds the field's numbers.
constexpr int kMenuWarmUp = 120;
constexpr int kFieldWarmUp = 60;

// The machine's load drifts over a run: the parts take turns in rounds, and each part's figures
// pool the frames of all its rounds.
constexpr int kRounds = 4;

struct Part {
  sdl::FrameStats stats;
  sdl::FrameStats cpu;  // processor time of all the program's threads (the renderer's included)
  long worldCalls = 0;
  int measured = 0;
  int maxWorldCalls = 0;
};

/// Draws `warmUp` frames, then measures `frames` whole frames (events, step, draw, present).
template <class Step>
bool Measure(sdl::FrontEnd& front, Scene& scene, int warmUp, int frames, Step step, Part& out) {
  using Clock = std::chrono::steady_clock;
  for (int f = -warmUp; f < frames; ++f) {
    auto begin = Clock::now();
    const std::clock_t cpuBegin = std::clock();
    if (front.PumpEvents(scene) == sdl::PumpResult::Quit) return false;
    step();
    int calls = front.Render(scene);
    front.Present();
    if (f < 0) continue;
    out.stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - begin).count(), calls);
    out.cpu.Add(1000.0 * static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC, calls);
    out.worldCalls += front.worldDrawCalls();
    out.maxWorldCalls = std::max(out.maxWorldCalls, front.worldDrawCalls());
    ++out.measured;
  }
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
  std::printf("%s draw calls per frame: %.1f (max %d), of them world %.1f (max %d)\n", name, s.meanDrawCalls,
              s.maxDrawCalls, world, p.maxWorldCalls);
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
      front, scene, kMenuWarmUp, frames, [&] { scene.Step(options.dt); }, menu);
  scene.ApplicationQuit();
  return ran;
}

/// One round of the field with the flame on; the last one leaves its picture when asked.
bool FieldRound(const AppOptions& options, sdl::FrontEnd& front, int frames, bool last, Part& field) {
  FieldFixture fixture(BaseOptions(options, front), FieldOptions{.flame = true, .showHud = true});
  front.Attach(fixture.scene());
  if (!Measure(
          front, fixture.scene(), kFieldWarmUp, frames, [&] { fixture.Frame(options.dt); }, field))
    return false;
  if (last && !options.screenshot.empty()) {
    front.Render(fixture.scene());
    if (!front.Screenshot(options.screenshot))
      std::fprintf(stderr, "sixlanes: screenshot cannot be written\n");
  }
  fixture.scene().ApplicationQuit();
  return true;
}

}  // namespace

int RunFieldRenderBench(const AppOptions& options, sdl::FrontEnd& front) {
  const int frames = options.frames >= 0 ? options.frames : kFieldBenchFrames;
  Part menu, field;
  for (int round = 0; round < kRounds; ++round) {
    // Rounds share the frames out; the first ones take what does not divide evenly.
    const int n = frames / kRounds + (round < frames % kRounds ? 1 : 0);
    if (!MenuRound(options, front, n, menu) || !FieldRound(options, front, n, round == kRounds - 1, field))
      return 0;  // the window was closed
  }
  std::printf("renderer: %s\nscreen: %dx%d\nframes: %d of each, in %d rounds\n", front.rendererName().c_str(),
              front.width(), front.height(), frames, kRounds);
  const sdl::FrameSummary m = Print("menu", menu);
  const sdl::FrameSummary f = Print("field", field);
  std::printf("field / menu: %.2f\n", m.medianMs > 0 ? f.medianMs / m.medianMs : 0);
  const double mc = menu.cpu.Summarise().medianMs, fc = field.cpu.Summarise().medianMs;
  std::printf("field / menu, processor time: %.2f\n", mc > 0 ? fc / mc : 0);
  return 0;
}

}  // namespace sl::app
#endif
