#include "app/WindowRunner.h"

#ifdef SIXLANES_HAS_SDL
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/GameSwitches.h"
#include "app/RenderBench.h"
#include "app/automation/AutomationSession.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/scene/GameScene.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/StartupTimes.h"

namespace sl::app {
namespace {

/// Scripts and the control channel with a window: every frame the commands run is shown, and
/// `screenshot FILE` writes the current frame.
int RunAutomation(const AppOptions& options, sdl::FrontEnd& front, Scene& scene) {
  // The session exists before the build, so `log` also reports what building the scene logged.
  AutomationSession session(scene, options.dt);
  BuildGameScene(scene);
  ApplyGameSwitches(options);
  bool closed = false;
  bool cachesSaved = false;
  session.driver().SetFrameHook([&] {
    // Closing the window ends nothing mid-command; the commands still run, no longer shown.
    if (closed) return;
    if (front.PumpEvents(scene) == sdl::PumpResult::Quit) closed = true;
    front.Render(scene);
    front.Present();
    if (!cachesSaved) front.SaveCaches();
    cachesSaved = true;
  });
  session.interpreter().SetScreenshot([&](const std::string& file, std::string& error) {
    front.Render(scene);
    if (front.Screenshot(file)) return true;
    error = "screenshot cannot be written: " + file;
    return false;
  });
  if (!options.script.empty()) return session.RunScriptFile(options.script, std::cout, std::cerr);
  return session.RunControlChannel(std::cin, std::cout);
}

/// The first frame of a normal start, shown, then the time it took by phase.
int BenchStartup(sdl::FrontEnd& front, Scene& scene, const AppOptions& options) {
  {
    sdl::StartupPhase phase("content and scene");
    BuildGameScene(scene);
    ApplyGameSwitches(options);
  }
  {
    sdl::StartupPhase phase("first frame");
    front.PumpEvents(scene);
    scene.Step(options.dt);
    front.Render(scene);
    front.Present();
    front.Finish();
  }
  const double total = sdl::StartupTimes::Get().SinceStart();
  // The caches are written after the frame is shown, as in a normal start; reported on their own.
  const auto saveBegin = sdl::StartupTimes::Clock::now();
  front.SaveCaches();
  const double saveMs =
      std::chrono::duration<double, std::milli>(sdl::StartupTimes::Clock::now() - saveBegin).count();
  std::printf("renderer: %s\nscreen: %dx%d\n%s%s\nafter the first frame: caches written in %.1f ms\n",
              front.rendererName().c_str(), front.width(), front.height(),
              sdl::StartupTimes::Get().Report(total).c_str(), front.CacheSummary().c_str(), saveMs);
  scene.ApplicationQuit();
  return 0;
}

}  // namespace

int RunWindowed(const AppOptions& options) {
  sdl::StartupTimes::Get();  // the start-up clock starts here
  sdl::FrontEndOptions fo;
  fo.fullscreen = options.fullscreen;
  fo.width = options.width;
  fo.height = options.height;
  // Benchmarks measure the renderer, not the display's refresh.
  fo.vsync = !options.benchRender && !options.benchStartup;
  fo.contentDir = ContentDir(options);
  fo.dataDir = Storage::ResolveDataDir(options.dataDir);
  sdl::FrontEnd front;
  std::string error;
  if (!front.Open(fo, error)) {
    std::fprintf(stderr, "sixlanes: %s\n", error.c_str());
    return 1;
  }
  if (options.benchRender && (options.field || options.passes)) return RunFieldRenderBench(options, front);
  SceneOptions so;
  so.dataDir = options.dataDir;
  so.contentDir = ContentDir(options);
  so.seed = options.seed;
  so.screenWidth = front.width();
  so.screenHeight = front.height();
  Scene scene(so);
  front.Attach(scene);
  // In a window a rewarded video is drawn by the game, with its countdown and close control.
  scene.SetRewardedVideo(std::make_unique<CountdownRewardedVideo>());

  if (!options.script.empty() || options.control) return RunAutomation(options, front, scene);
  if (options.benchStartup) return BenchStartup(front, scene, options);
  BuildGameScene(scene);
  ApplyGameSwitches(options);

  // Runs with a frame count are scripted (screenshots, benchmarks): they step at the fixed frame
  // time so that the picture after N frames is always the same one.
  const bool fixedStep = options.frames >= 0;
  bool screenshotFailed = false;
  sdl::FrameStats stats;
  stats.Reserve(options.frames);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    auto begin = Clock::now();
    if (front.PumpEvents(scene) == sdl::PumpResult::Quit) break;
    float real = std::chrono::duration<float>(begin - last).count();
    last = begin;
    // A long stall (a debugger, a dragged window) must not fast-forward the game.
    float dt = fixedStep ? options.dt : std::min(real, 0.1f);
    scene.Step(dt);
    int calls = front.Render(scene);
    bool lastFrame = options.frames >= 0 && frame == options.frames - 1;
    if (lastFrame && !options.screenshot.empty()) {
      if (front.Screenshot(options.screenshot))
        Log::Info("Screenshot written: " + options.screenshot);
      else {
        Log::Error("Screenshot cannot be written: " + options.screenshot);
        screenshotFailed = true;
      }
    }
    front.Present();
    stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - begin).count(), calls);
    if (frame == 0) front.SaveCaches();
  }
  scene.ApplicationQuit();
  if (options.benchRender) {
    sdl::FrameSummary s = stats.Summarise();
    std::printf(
        "renderer: %s\nscreen: %dx%d\nframes: %d\nframe time median: %.2f ms\n"
        "frame time p95: %.2f ms\ndraw calls per frame: %.1f (max %d)\n",
        front.rendererName().c_str(), front.width(), front.height(), s.frames, s.medianMs, s.p95Ms,
        s.meanDrawCalls, s.maxDrawCalls);
  }
  return screenshotFailed ? 1 : 0;
}

}  // namespace sl::app
#endif
