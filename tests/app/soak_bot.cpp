// The soak: the bot plays the real game headless for a long while, career after career in one
// process, while a second thread samples the process's resident memory once a second.
// Memory must stay flat once the first minute is over (the caches, the pools and, under
// AddressSanitizer, the quarantine of freed blocks have filled by then); in the sanitize build the
// leak check at exit covers what was lost outright.
//
//   soak_bot CONTENT_DIR WORKDIR [SECONDS]
//
// SECONDS defaults to 150, or 3600 with SIXLANES_NIGHTLY=1. The bot plays stages 1, 2, 3 ... as a
// career from a fresh profile; when it loses a stage for good (or has won the last one) the game is
// closed and a new career starts on a new profile, until the time is up. So the figures cover the
// game's start and end as well as its play. Prints the figures: resident
// memory at the end of the first minute, at the end and the most seen after the first minute, and
// fails when the end or the most seen lies more than the tolerance above the first minute's
// (kSlackBytes plus kSlackShare of it; see there).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/bot/BotPlayer.h"
#include "engine/automation/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"
#include "game/scene/GameScene.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace sl;

// AddressSanitizer holds freed blocks back in a quarantine (256 MB by default) before reusing them;
// while it fills, resident memory climbs with no fault behind it, and how long it takes to fill
// depends on the machine's speed. A small one fills in the first seconds, so the first minute's
// figure is taken with it full. The environment's options (CI sets detect_leaks=1) still apply.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace {

constexpr double kFirstMinute = 60;
constexpr int kStageCount = 100;
constexpr int kAttempts = 5;
// What the allocators may still add after the first minute without a fault behind it: glibc's and
// ASan's free lists settle in steps of their arenas and size classes (a few MB), and the profile and
// the stage progress grow a little as the career reaches further stages. A leak of one object per
// frame, or a list that grows by one entry per stage, passes this within the hour's run; in the CI
// share it shows as the slope printed per minute.
constexpr double kSlackBytes = 24.0 * 1024 * 1024;
constexpr double kSlackShare = 0.10;

double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

struct Sample {
  double seconds, bytes;
};

class Sampler {
 public:
  explicit Sampler(Clock::time_point begin) : begin_(begin) {
    samples_.reserve(8192);  // an hour's worth and more, so sampling itself does not grow memory
    thread_ = std::thread([this] { Run(); });
  }
  ~Sampler() { Stop(); }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  std::vector<Sample> samples() {
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      const double t = std::chrono::duration<double>(Clock::now() - begin_).count();
      if (samples_.size() < samples_.capacity()) samples_.push_back({t, ResidentBytes()});
      wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; });
    }
    samples_.push_back({std::chrono::duration<double>(Clock::now() - begin_).count(), ResidentBytes()});
  }

  Clock::time_point begin_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::vector<Sample> samples_;
  std::thread thread_;
};

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: soak_bot CONTENT_DIR WORKDIR [SECONDS]\n");
    return 2;
  }
  const char* nightly = std::getenv("SIXLANES_NIGHTLY");
  double seconds = (nightly && std::string(nightly) == "1") ? 3600 : 150;
  if (argc > 3) seconds = std::atof(argv[3]);
  if (seconds <= kFirstMinute) {
    std::fprintf(stderr, "soak_bot: SECONDS must be longer than the first minute\n");
    return 2;
  }
  const fs::path work = argv[2];
  fs::remove_all(work);
  fs::create_directories(work);

  // The bot's own notices are no news; errors the game logs are counted and the first shown.
  Log::SetVerbose(false);
  std::atomic<int> errors{0};
  Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level != LogLevel::Error) return;
    if (errors++ < 5) std::fprintf(stderr, "game error: %.*s\n", static_cast<int>(text.size()), text.data());
  });

  std::printf("soak_bot: %.0f s of play\n", seconds);
  std::fflush(stdout);
  const auto begin = Clock::now();
  Sampler sampler(begin);
  int stagesPlayed = 0, stagesWon = 0, careers = 0, furthest = 0, locked = 0;
  double gameSeconds = 0, nextReport = kFirstMinute, elapsed = 0;
  while (elapsed < seconds) {
    // A career: a fresh profile in a folder of its own, a new game on it, stages in order.
    ++careers;
    const fs::path data = work / ("career-" + std::to_string(careers));
    fs::create_directories(data);
    {
      SceneOptions so;
      so.dataDir = data.string();
      so.contentDir = argv[1];
      so.seed = static_cast<uint32_t>(careers);
      so.screenWidth = 540;
      so.screenHeight = 960;
      Scene scene(so);
      scene.BeginLoad();
      BuildGameScene(scene);
      scene.EndLoad();
      SceneDriver driver(scene, 1.0f / 60.0f);
      app::bot::BotPlayer player(driver, app::bot::BotPlan::Load(scene.storage()));
      for (int stage = 1; stage <= kStageCount && elapsed < seconds; ++stage) {
        const app::bot::StageResult r = player.PlayStage(stage - 1, kAttempts);
        ++stagesPlayed;
        stagesWon += r.wins;
        locked += r.locked ? 1 : 0;
        furthest = std::max(furthest, stage);
        elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        if (elapsed >= nextReport) {
          std::printf("  %4.0f s: %.1f MiB resident, %d stages played, career %d at stage %d\n", elapsed,
                      MiB(ResidentBytes()), stagesPlayed, careers, stage);
          std::fflush(stdout);
          nextReport += kFirstMinute;
        }
        if (!r.wins) break;  // the next stage stays locked: the career ends here
      }
      gameSeconds += player.clock();
      scene.ApplicationQuit();
    }
    fs::remove_all(data);
  }
  sampler.Stop();
  Log::SetSink({});

  const std::vector<Sample> samples = sampler.samples();
  double firstMinute = 0, after = 0, peak = 0;
  for (const Sample& s : samples) {
    peak = std::max(peak, s.bytes);
    if (s.seconds <= kFirstMinute) firstMinute = s.bytes;  // the last sample of the first minute
  }
  // The most seen after the first minute, up to the end of play (the last sample is after the scene
  // is gone, which frees its memory).
  for (size_t k = 0; k + 1 < samples.size(); ++k)
    if (samples[k].seconds > kFirstMinute) after = std::max(after, samples[k].bytes);
  const double final = samples.size() >= 2 ? samples[samples.size() - 2].bytes : 0;
  const double tolerance = kSlackBytes + kSlackShare * firstMinute;
  const double machine = std::chrono::duration<double>(Clock::now() - begin).count();

  std::printf(
      "soak_bot: %d stages played (%d won) in %d career%s, furthest stage %d, %.0f s of game time in %.0f "
      "s\n",
      stagesPlayed, stagesWon, careers, careers == 1 ? "" : "s", furthest, gameSeconds, machine);
  std::printf(
      "soak_bot: resident memory: %.1f MiB after the first minute, %.1f MiB at the end of play, %.1f MiB at "
      "most after the first minute (%.1f MiB at most overall); tolerance %.1f MiB over the first minute\n",
      MiB(firstMinute), MiB(final), MiB(after), MiB(peak), MiB(tolerance));
  std::printf("soak_bot: %d error%s logged by the game\n", errors.load(), errors == 1 ? "" : "s");

  int status = 0;
  if (firstMinute <= 0 || after <= 0) {
    std::fprintf(stderr, "soak_bot: too few memory samples\n");
    status = 1;
  }
  if (final - firstMinute > tolerance || after - firstMinute > tolerance) {
    std::fprintf(stderr,
                 "soak_bot: resident memory grew by %.1f MiB after the first minute (at most %.1f MiB)\n",
                 MiB(std::max(final, after) - firstMinute), MiB(tolerance));
    status = 1;
  }
  if (locked > 0) {
    std::fprintf(stderr, "soak_bot: %d stage%s of a career were found locked\n", locked,
                 locked == 1 ? "" : "s");
    status = 1;
  }
  if (stagesWon == 0) {
    std::fprintf(stderr, "soak_bot: the bot won no stage; the soak did not play the game\n");
    status = 1;
  }
  fs::remove_all(work);
  return status;
}
