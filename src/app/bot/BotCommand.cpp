/*
 * Runs the `bot` subcommand: it parses the arguments, prepares a profile folder, builds a game
 * scene on it and lets a BotPlayer play through a SceneDriver. RunBot picks one of three paths:
 * the endless report, which builds a new scene for each run, or a single game with or without a
 * window. A single game is either a career over a range of stages or one endless run. In each path
 * the scene is loaded, then driven, then told to quit. Exit code 2 stands for a command line that
 * cannot be served, 1 for a run that was lost, cut short or could not write its report.
 */
#include "app/bot/BotCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/bot/BalanceReport.h"
#include "app/bot/BotPlayer.h"
#include "app/replay/RunRecording.h"
#include "engine/automation/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/scene/GameScene.h"

#ifdef SIXLANES_HAS_SDL
#include "engine/util/Compat.h"
#include "platform/sdl/FrontEnd.h"
#endif

namespace sl::app::bot {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // Success alone is not enough: the conversion must also have used the whole text, so "12x" is
  // refused and not read as 12.
  auto [end, ec] = compat::FromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

constexpr int kStageCount = 100;

// Reads "A-B", or a single "A" as a range of one: "7" gives 7 and 7, "3-12" gives 3 and 12.
// "12-3", "0-4" and "-5" are refused, the last because no number stands before the dash. `first`
// and `last` may already be overwritten when it returns false.
bool ParseRange(std::string_view text, int& first, int& last) {
  size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    if (!ParseNumber(text, first)) return false;
    last = first;
  } else if (!ParseNumber(text.substr(0, dash), first) || !ParseNumber(text.substr(dash + 1), last)) {
    return false;
  }
  return first >= 1 && last >= first && last <= kStageCount;
}

/// A fresh, empty data folder that is removed at the end.
class FreshFolder {
 public:
  FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sixlanes-bot-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in place, which is why the pattern is a
    // writable string. On failure path_ stays empty, which RunBot tests before it goes on.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~FreshFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void PrintStage(const StageResult& r) {
  if (r.locked) {
    std::printf("stage %d: locked in this profile\n", r.stage);
    return;
  }
  std::printf(
      "stage %d: %s after %d attempt%s, %d star%s, %.1f s, %d destroyed, %d damage taken, "
      "%d continue%s, +%d experience, level %d, %d skill point%s\n",
      r.stage, r.wins ? "won" : "lost", r.attempts, r.attempts == 1 ? "" : "s", r.stars,
      r.stars == 1 ? "" : "s", r.gameSeconds, r.destroyed, r.damage, r.continues, r.continues == 1 ? "" : "s",
      r.experience, r.level, r.skillPoints, r.skillPoints == 1 ? "" : "s");
  // Flushed so the line appears as the stage ends, even when standard output is a pipe or a file.
  std::fflush(stdout);
}

/// Plays the range on a built scene; returns the exit code. `stop` (may be null) ends it early: the
/// window was closed.
int Career(Scene& scene, SceneDriver& driver, const BotOptions& o, const bool* stop = nullptr) {
  BotPlayer player(driver, BotPlan::Load(scene.storage()));
  player.SetStop(stop);
  std::vector<StageResult> results;
  const auto begin = std::chrono::steady_clock::now();
  bool allWon = true;
  for (int stage = o.firstStage; stage <= o.lastStage; ++stage) {
    // Stages count from 1 in the options and from 0 in the player: --stages 3-5 plays 2, 3 and 4.
    StageResult r = player.PlayStage(stage - 1, o.attempts);
    // Tested before the result is used: a stage cut short by closing the window is neither printed
    // nor counted, and no summary or report follows.
    if (stop && *stop) {
      std::puts("window closed: the bot stops");
      return 1;
    }
    // A stage's line reports it finished, its save included: the win's save lands behind the frame.
    scene.storage().WaitForSaves();
    PrintStage(r);
    // Stored before the win check, so the lost stage that ends a career is in the totals and the
    // report too.
    results.push_back(r);
    if (!r.wins) {
      allWon = false;
      break;  // the next stage stays locked
    }
  }
  // Taken before the report is written, so it covers playing and saving only. 600 s of game time
  // in 1.5 s prints as 400x; a measured time of 0 prints 0x and is not divided by.
  const double machine = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  int stars = 0;
  for (const StageResult& r : results) stars += r.stars;
  std::printf("%zu stage%s played, %d won with three stars, %d stars in all\n", results.size(),
              results.size() == 1 ? "" : "s",
              static_cast<int>(std::count_if(results.begin(), results.end(),
                                             [](const StageResult& r) { return r.wins && r.stars == 3; })),
              stars);
  // Machine time differs between runs; it goes to standard error so the report above repeats exactly.
  std::fprintf(stderr, "bot: %.1f s of game time in %.2f s of machine time (%.0fx)\n", player.clock(),
               machine, machine > 0 ? player.clock() / machine : 0.0);
  // A lost career gets its report as well, and a report that cannot be written gives exit code 1
  // even after a full win.
  if (!o.reportDir.empty()) {
    std::string error;
    if (!WriteBalanceReport(o.reportDir, results, error)) {
      std::fprintf(stderr, "sixlanes bot: %s\n", error.c_str());
      return 1;
    }
    std::printf("report: %s/balance.csv, %s/balance.png\n", o.reportDir.c_str(), o.reportDir.c_str());
  }
  return allWon ? 0 : 1;
}

void PrintEndless(const EndlessResult& r) {
  std::printf("endless: score %lld, %.1f s survived, %d destroyed, %d continue%s%s\n",
              static_cast<long long>(r.score), r.seconds, r.destroyed, r.continues,
              r.continues == 1 ? "" : "s", r.ended ? "" : " (the run did not end)");
  std::fflush(stdout);
}

int OneEndless(SceneDriver& driver, Scene& scene, const bool* stop = nullptr) {
  BotPlayer player(driver, BotPlan::Load(scene.storage()));
  player.SetStop(stop);
  const EndlessResult r = player.PlayEndless();
  PrintEndless(r);
  // The exit code tells only whether the run came to its end; the score plays no part.
  return r.ended ? 0 : 1;
}

SceneOptions MakeSceneOptions(const BotOptions& o, const std::string& dataDir);

/// A headless game on `dataDir`, driven by `play`, quit (its saves run) at the end.
template <class F>
void Headless(const BotOptions& o, const std::string& dataDir, F&& play) {
  // The game is built between BeginLoad and EndLoad and the driver is made afterwards, so `play`
  // starts on a loaded scene. The window path and the plain path in RunBot keep the same order.
  Scene scene(MakeSceneOptions(o, dataDir));
  scene.BeginLoad();
  BuildGameScene(scene);
  scene.EndLoad();
  SceneDriver driver(scene, 1.0f / 60.0f);
  play(scene, driver);
  // EndlessReport counts on this: it copies the career's folder after Headless has returned, when
  // the quit saves have run.
  scene.ApplicationQuit();
}

/// --endless --report: seeds 1-20 on a fresh profile and on a full career's profile (the given
/// --data-dir, else a career the bot plays first), each run on a copy of its profile.
int EndlessReport(const BotOptions& given) {
  // Declared outside the loops so that a career played here stays on disk until the last copy has
  // been taken from it.
  FreshFolder careerFolder;
  std::string career = given.dataDir;
  if (career.empty()) {
    career = careerFolder.path();
    BotOptions c = given;
    c.firstStage = 1, c.lastStage = kStageCount;
    // Without this, Career would write balance.csv and balance.png into the folder meant for the
    // endless files.
    c.reportDir.clear();
    std::puts("endless report: playing a full career first");
    // Career's exit code is dropped: if the bot loses at some stage, the endless runs start from
    // the profile it had reached by then.
    Headless(c, career, [&](Scene& scene, SceneDriver& driver) { Career(scene, driver, c); });
  }
  std::vector<EndlessRow> rows;
  // Both profiles play the same 20 seeds, so their runs can be compared pair by pair. EndlessChart
  // relies on this order for its captions: row 0 is fresh with seed 1, row 20 is career with seed
  // 1.
  for (const char* profile : {"fresh", "career"}) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      // A new folder for each run, removed at the end of the iteration, so what one run saves
      // cannot reach the next.
      FreshFolder run;
      if (std::string_view(profile) == "career") {
        std::error_code ec;
        std::filesystem::copy(career, run.path(), std::filesystem::copy_options::recursive, ec);
      }
      BotOptions o = given;
      o.seed = seed;
      EndlessRow row{profile, seed, {}};
      Headless(o, run.path(), [&](Scene& scene, SceneDriver& driver) {
        BotPlayer player(driver, BotPlan::Load(scene.storage()));
        row.result = player.PlayEndless();
      });
      std::printf("%s seed %u: ", profile, seed);
      PrintEndless(row.result);
      rows.push_back(row);
    }
  }
  std::string error;
  if (!WriteEndlessReport(given.reportDir, rows, error)) {
    std::fprintf(stderr, "sixlanes bot: %s\n", error.c_str());
    return 1;
  }
  std::printf("report: %s/endless.csv, %s/endless.png\n", given.reportDir.c_str(), given.reportDir.c_str());
  return 0;
}

SceneOptions MakeSceneOptions(const BotOptions& o, const std::string& dataDir) {
  AppOptions app;
  app.contentDir = o.contentDir;
  SceneOptions so;
  so.dataDir = dataDir;
  so.contentDir = ContentDir(app);
  so.seed = o.seed;
  // The size of a headless game; the window path replaces it with the window's own.
  so.screenWidth = 540;
  so.screenHeight = 960;
  return so;
}

}  // namespace

const char* BotHelpText() {
  return "Usage: sixlanes bot [options]\n"
         "\n"
         "The bot plays the game headless, by the same rules and controls as a player.\n"
         "\n"
         "Options:\n"
         "  --stages A-B      stages to play in order (default 1-10; with --report 1-100)\n"
         "  --attempts N      tries per stage before the bot gives up (default 5)\n"
         "  --seed N          seed of the random generator (default 1)\n"
         "  --data-dir DIR    the profile to start from (default: a fresh one)\n"
         "  --content-dir DIR folder of the packaged content\n"
         "  --report DIR      write DIR/balance.csv and DIR/balance.png\n"
         "  --record FILE     write a replay of the bot's run to FILE\n"
         "  --endless         play one endless run and print its score and time; with\n"
         "                    --report, seeds 1-20 for a fresh profile and for the profile\n"
         "                    at the end of a full career: DIR/endless.csv, DIR/endless.png\n"
         "  --window          show the bot playing, in real time\n"
         "  --screenshots DIR with --window: a PNG of the window every 10 s of game time\n"
         "  --help            print this help and exit\n";
}

BotParse ParseBotArguments(int argc, const char* const* argv) {
  BotParse r;
  BotOptions& o = r.options;
  // argv[0] is the program and argv[1] the word `bot`, so the options begin at 2. The first error
  // ends the loop and is the one reported.
  for (int i = 2; i < argc && !r.error; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument as the value and steps `i` past it, whatever it looks like:
    // "--data-dir --window" names a folder "--window". With no argument left it sets the error and
    // gives null, which the callers test before they read the value.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        r.error = std::string(a) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--stages") {
      const char* v = value();
      if (v && !ParseRange(v, o.firstStage, o.lastStage))
        r.error = "--stages needs A-B with 1 <= A <= B <= 100";
      o.stagesGiven = true;
    } else if (a == "--attempts") {
      const char* v = value();
      if (v && (!ParseNumber(std::string_view(v), o.attempts) || o.attempts < 1))
        r.error = "--attempts needs a whole number >= 1";
    } else if (a == "--seed") {
      const char* v = value();
      if (v && !ParseNumber(std::string_view(v), o.seed)) r.error = "--seed needs a whole number >= 0";
    } else if (a == "--data-dir") {
      if (const char* v = value()) o.dataDir = v;
    } else if (a == "--content-dir") {
      if (const char* v = value()) o.contentDir = v;
    } else if (a == "--screenshots") {
      if (const char* v = value()) o.screenshotDir = v;
    } else if (a == "--report") {
      if (const char* v = value()) o.reportDir = v;
    } else if (a == "--endless") {
      o.endless = true;
    } else if (a == "--record") {
      if (const char* v = value()) o.record = v;
    } else {
      r.error = "unknown option: " + std::string(a);
    }
  }
  // The checks across options wait until the whole line is read, since options may come in any
  // order. A range given by hand is kept: "--report out --stages 1-5" plays five stages, "--report
  // out" alone all 100.
  if (!r.error && !o.reportDir.empty() && !o.stagesGiven) o.firstStage = 1, o.lastStage = kStageCount;
  if (!r.error && o.endless && !o.reportDir.empty() && (o.window || !o.record.empty()))
    r.error = "--endless with --report plays many runs: no --window or --record";
  if (!r.error && !o.screenshotDir.empty() && !o.window) r.error = "--screenshots needs --window";
  return r;
}

int RunBot(int argc, char** argv) {
  BotParse parsed = ParseBotArguments(argc, argv);
  if (parsed.error) {
    std::fprintf(stderr, "sixlanes bot: %s\nTry 'sixlanes bot --help'.\n", parsed.error->c_str());
    return 2;
  }
  const BotOptions& o = parsed.options;
  if (o.help) {
    std::fputs(BotHelpText(), stdout);
    return 0;
  }
  if (o.endless && !o.reportDir.empty()) {
    Log::SetVerbose(false);
    return EndlessReport(o);
  }
  // Declared ahead of the lock, the recording and the scene, so it is destroyed after them and the
  // folder goes only when they are done with it. With --data-dir it is made but not played on.
  FreshFolder fresh;
  const std::string dataDir = o.dataDir.empty() ? fresh.path() : o.dataDir;
  if (dataDir.empty()) {
    std::fputs("sixlanes bot: cannot make a temporary data folder\n", stderr);
    return 1;
  }
  std::string lockError;
  // A named local, so it is held until RunBot returns, past the quit saves.
  const std::optional<DataDirLock> lock = DataDirLock::Acquire(dataDir, lockError);
  if (!lock) {
    std::fprintf(stderr, "sixlanes bot: %s\n", lockError.c_str());
    return kExitDataFolderInUse;
  }
  // The game's own notices (a fresh profile's missing files) are no news to the bot.
  Log::SetVerbose(false);
  const float dt = 1.0f / 60.0f;

  if (o.window) {
#ifdef SIXLANES_HAS_SDL
    sdl::FrontEndOptions fo;
    fo.width = 540;
    fo.height = 960;
    fo.contentDir = MakeSceneOptions(o, dataDir).contentDir;
    // Opened before the scene is made because the window's real size goes into the scene's
    // options, and declared before it so that it outlives the scene attached to it.
    sdl::FrontEnd front;
    std::string error;
    if (!front.Open(fo, error)) {
      std::fprintf(stderr, "sixlanes bot: %s\n", error.c_str());
      return 1;
    }
    SceneOptions so = MakeSceneOptions(o, dataDir);
    so.screenWidth = front.width();
    so.screenHeight = front.height();
    std::unique_ptr<RunRecording> recording;
    // Stays null without --record. It is made before the scene and attached after loading, before
    // the driver has run a frame.
    if (!o.record.empty()) recording = RunRecording::ToFile(o.record, dataDir, so.contentDir, "bot");
    Scene scene(so);
    front.Attach(scene);
    scene.BeginLoad();
    BuildGameScene(scene);
    scene.EndLoad();
    if (recording) recording->Attach(scene, o.seed, false, false);
    SceneDriver driver(scene, dt);
    // Set by the frame hook and handed to the player as its stop flag, which is how closing the
    // window ends the game.
    bool closed = false;
    // Real time, for a person to watch: each frame is shown no sooner than its moment in game time
    // (vsync alone does not hold it there: a virtual screen has none). A machine too slow for that
    // shows every frame as fast as it can.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    long long frames = 0;
    double nextShot = o.screenshotSeconds;
    int shots = 0;
    // The hook captures locals of this block by reference, so the driver may run frames only while
    // they live.
    driver.SetFrameHook([&] {
      // Frames that still run after the window was closed are neither drawn nor waited for.
      if (closed) return;
      if (front.PumpEvents(scene) == sdl::PumpResult::Quit) {
        closed = true;
        return;
      }
      front.Render(scene);
      ++frames;
      // Game time is counted in frames, not read from the clock. With 10 s between shots,
      // bot-0001.png is taken at frame 600 and bot-0002.png at frame 1200; a shot that fails is
      // reported and the game goes on.
      if (!o.screenshotDir.empty() && static_cast<double>(frames) * dt >= nextShot) {
        nextShot += o.screenshotSeconds;
        char name[32];
        std::snprintf(name, sizeof name, "bot-%04d.png", ++shots);
        const std::string path = (std::filesystem::path(o.screenshotDir) / name).string();
        if (!front.Screenshot(path)) std::fprintf(stderr, "sixlanes bot: cannot write %s\n", path.c_str());
      }
      // The moment is counted from `begin` and not from the previous frame, so small delays do not
      // add up: frame 90 is due 1.5 s after the start. A moment already past causes no wait.
      std::this_thread::sleep_until(begin +
                                    std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(static_cast<double>(frames) * dt)));
      front.Present();
    });
    // Made before the first frame is driven, since the hook writes its pictures there.
    if (!o.screenshotDir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(o.screenshotDir, ec);
    }
    int code = o.endless ? OneEndless(driver, scene, &closed) : Career(scene, driver, o, &closed);
    // The quit saves run before the recording is finished, in the game without a window too.
    // FinishRecording gets the game's exit code, and its answer is what the bot returns.
    scene.ApplicationQuit();
    return FinishRecording(recording, code);
#else
    // The parser accepts --window in every build, so a build without SDL refuses it here, with the
    // exit code of a bad command line.
    std::fputs("sixlanes bot: this build has no window (built without SDL)\n", stderr);
    return 2;
#endif
  }

  // The same sequence without a window: no frame hook, so nothing holds the frames back to real
  // time, and no stop flag, so the game runs until the player is done.
  const SceneOptions so = MakeSceneOptions(o, dataDir);
  std::unique_ptr<RunRecording> recording;
  if (!o.record.empty()) recording = RunRecording::ToFile(o.record, dataDir, so.contentDir, "bot");
  Scene scene(so);
  scene.BeginLoad();
  BuildGameScene(scene);
  scene.EndLoad();
  if (recording) recording->Attach(scene, o.seed, false, false);
  SceneDriver driver(scene, dt);
  int code = o.endless ? OneEndless(driver, scene) : Career(scene, driver, o);
  scene.ApplicationQuit();
  return FinishRecording(recording, code);
}

}  // namespace sl::app::bot
