#include "app/WindowRunner.h"

#ifdef SIXLANES_HAS_SDL
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/GameSwitches.h"
#include "app/RenderBench.h"
#include "app/SceneScalePref.h"
#include "app/automation/AutomationSession.h"
#include "app/replay/RunRecording.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/util/Compat.h"
#include "engine/util/Log.h"
#include "game/scene/GameScene.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/StartupTimes.h"
#include "platform/sdl/host/Host.h"

namespace sl::app {
namespace {

/// Scripts and the control channel with a window: every frame the commands run is shown, and
/// `screenshot FILE` writes the current frame.
int RunAutomation(const AppOptions& options, sdl::FrontEnd& front, Scene& scene,
                  std::unique_ptr<RunRecording>& recording) {
  // The session exists before the build, so `log` also reports what building the scene logged.
  AutomationSession session(scene, options.dt);
  BuildGameScene(scene);
  ApplyGameSwitches(options);
  if (recording) recording->Attach(scene, options.seed, options.dev, true);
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
  const int code = !options.script.empty() ? session.RunScriptFile(options.script, std::cout, std::cerr)
                                           : session.RunControlChannel(std::cin, std::cout);
  return FinishRecording(recording, code);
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

/// What a windowed run keeps for as long as its frames run. The browser's frames outlive the call
/// that starts them, so it is shared with the frame function rather than kept on the stack.
struct WindowedRun {
  sdl::FrontEnd front;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<AutomationSession> commands;  // made at the first command from the page
  sdl::FrameStats stats;
  bool screenshotFailed = false;
  int frame = 0;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

/// One line of the control language on the running game (the browser page's `sixlanes.command`).
std::string RunCommandLine(WindowedRun& run, float dt, const std::string& line) {
  if (!run.commands) {
    run.commands = std::make_unique<AutomationSession>(*run.scene, dt);
    // The page shows a frame only once the command has returned, so the frames a command waits
    // through are stepped without drawing; the window's own loop draws the next one.
    run.commands->driver().SetFrameHook([&run] { run.front.PumpEvents(*run.scene); });
    run.commands->interpreter().SetScreenshot([&run](const std::string& file, std::string& error) {
      run.front.Render(*run.scene);
      if (run.front.Screenshot(file)) return true;
      error = "screenshot cannot be written: " + file;
      return false;
    });
  }
  return run.commands->interpreter().Execute(line).ToJson().dump(-1, ' ', false,
                                                                 nlohmann::json::error_handler_t::replace);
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
  // Scripted runs draw the same picture every time: at full resolution unless told otherwise.
  const bool scripted =
      (options.frames >= 0 || !options.script.empty() || options.control) && !options.benchRender;
  fo.sceneScale = options.sceneScale >= 0 ? options.sceneScale : scripted ? 1.0f : 0.0f;
  fo.contentDir = ContentDir(options);
  fo.dataDir = Storage::ResolveDataDir(options.dataDir);
  auto run = std::make_shared<WindowedRun>();
  sdl::FrontEnd& front = run->front;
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
  // Made before the scene: it keeps the saved files as the run finds them. A player's runs are kept
  // in the data folder; scripted and benchmark runs only when asked. (A browser's frames outlive
  // this call and it has no writer thread: it keeps none.)
  const bool automation = !options.script.empty() || options.control;
  std::unique_ptr<RunRecording> recording;
  if (!options.record.empty())
    recording = RunRecording::ToFile(options.record, options.dataDir, so.contentDir,
                                     automation ? "script" : "window");
  else if (compat::kHasThreads && !automation && options.frames < 0 && !options.benchRender &&
           !options.benchStartup)
    recording = RunRecording::InDataFolder(options.dataDir, so.contentDir, "window");
  run->scene = std::make_unique<Scene>(so);
  Scene& scene = *run->scene;
  front.Attach(scene);
  // In a window a rewarded video is drawn by the game, with its countdown and close control.
  scene.SetRewardedVideo(std::make_unique<CountdownRewardedVideo>());

  if (automation) return RunAutomation(options, front, scene, recording);
  if (options.benchStartup) return BenchStartup(front, scene, options);
  BuildGameScene(scene);
  ApplyGameSwitches(options);
  // The player's fixed choice, unless the command line made one (scripted runs make theirs).
  if (options.sceneScale < 0 && !scripted) {
    const float pref = ReadSceneScalePref(scene.prefs());
    if (pref >= 0) front.SetSceneScale(pref);
  }
  // A page being left: the hidden window's event if it came, else the same without it.
  sdl::host::KeepDataFolder(scene, [run] {
    run->front.PumpEvents(*run->scene);
    run->front.EnterBackground(*run->scene);
  });
  sdl::host::OfferCommands(
      [run, dt = options.dt](const std::string& line) { return RunCommandLine(*run, dt, line); });
  if (recording) recording->Attach(scene, options.seed, options.dev, true);

  // Runs with a frame count are scripted (screenshots, benchmarks): they step at the fixed frame
  // time so that the picture after N frames is always the same one.
  const bool fixedStep = options.frames >= 0;
  run->stats.Reserve(options.frames);
  sdl::host::RunFrames([run, options, fixedStep] {
    using Clock = std::chrono::steady_clock;
    WindowedRun& r = *run;
    if (options.frames >= 0 && r.frame >= options.frames) return false;
    auto begin = Clock::now();
    if (r.front.PumpEvents(*r.scene) == sdl::PumpResult::Quit) return false;
    float real = std::chrono::duration<float>(begin - r.last).count();
    r.last = begin;
    // A long stall (a debugger, a dragged window) must not fast-forward the game.
    float dt = fixedStep ? options.dt : std::min(real, 0.1f);
    r.scene->Step(dt);
    int calls = r.front.Render(*r.scene);
    bool lastFrame = options.frames >= 0 && r.frame == options.frames - 1;
    if (lastFrame && !options.screenshot.empty()) {
      if (r.front.Screenshot(options.screenshot))
        Log::Info("Screenshot written: " + options.screenshot);
      else {
        Log::Error("Screenshot cannot be written: " + options.screenshot);
        r.screenshotFailed = true;
      }
    }
    r.front.Present();
    r.stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - begin).count(), calls);
    if (r.frame == 0) r.front.SaveCaches();
    ++r.frame;
    return true;
  });
  scene.ApplicationQuit();
  const int recorded = FinishRecording(recording, 0, !options.record.empty());
  if (options.benchRender) {
    sdl::FrameSummary s = run->stats.Summarise();
    std::printf(
        "renderer: %s\nscreen: %dx%d\nframes: %d\nframe time median: %.2f ms\n"
        "frame time p95: %.2f ms\ndraw calls per frame: %.1f (max %d)\n",
        front.rendererName().c_str(), front.width(), front.height(), s.frames, s.medianMs, s.p95Ms,
        s.meanDrawCalls, s.maxDrawCalls);
  }
  return run->screenshotFailed ? 1 : recorded;
}

}  // namespace sl::app
#endif
