// The bot playing stage 1 from a fresh profile, headless at 1/60 s: the counter `game_time` is the
// ratio of game time to machine time (how many seconds of play one second of machine runs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/bot/BotPlayer.h"
#include "engine/automation/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"
#include "game/scene/GameScene.h"

namespace {

void BM_BotPlaysStageOne(benchmark::State& state) {
  sl::Log::SetVerbose(false);
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string dir = (std::filesystem::temp_directory_path() / "sixlanes-botbench-XXXXXX").string();
    if (!mkdtemp(dir.data())) state.SkipWithError("no temporary folder");
    {
      sl::SceneOptions so;
      so.dataDir = dir;
      so.contentDir = SIXLANES_CONTENT_DIR;
      so.seed = 1;
      sl::Scene scene(so);
      scene.BeginLoad();
      sl::BuildGameScene(scene);
      scene.EndLoad();
      sl::SceneDriver driver(scene, 1.0f / 60.0f);
      sl::app::bot::BotPlayer bot(driver, sl::app::bot::BotPlan::Load(scene.storage()));
      state.ResumeTiming();
      sl::app::bot::StageResult r = bot.PlayStage(0, 1);
      benchmark::DoNotOptimize(r);
      state.PauseTiming();
      gameSeconds += bot.clock();
    }
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["game_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.SetLabel("game_time: game seconds per machine second");
}
BENCHMARK(BM_BotPlaysStageOne)->Unit(benchmark::kMillisecond);

}  // namespace
