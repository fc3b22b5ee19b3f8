// What a save at a moment of progress costs. A stage won writes the profile and the stage progress
// as one group (both files fsync'd, a commit record, the renames, the folder fsync'd between the
// steps); the frame thread encodes them and hands the group to the storage's writer thread. The
// data folder is made under the system's temporary folder (a real disk here; a RAM disk would hide
// the fsyncs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BenchDataDir.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGroup.h"
#include "game/scene/GameScene.h"
#include "game/stages/StageSelectManager.h"

namespace {

// The whole game at the main menu, its files written once (the usual case: a save replaces them).
struct StartedGame {
  explicit StartedGame(const std::filesystem::path& dir) : scene(sl::SceneOptions{.dataDir = dir}) {
    scene.BeginLoad();
    sl::BuildGameScene(scene);
    scene.EndLoad();
    for (int i = 0; i < 60; ++i) scene.Step(1.0f / 60.0f);
    sl::SaveProgress(scene, sl::kSaveEverything);
  }
  sl::LogCapture quiet;
  sl::Scene scene;
};

// The completion save as the win calls it: both records encoded on the frame thread, the group
// handed to the storage's writer. Timed: what the frame pays; the write itself is waited for
// outside the timing, so each save starts from an idle writer as a win does.
void BM_CompletionSaveFrameCost(benchmark::State& state) {
  BenchDataDir dir;
  StartedGame game(dir.path());
  for (auto _ : state) {
    sl::SaveProgress(game.scene, sl::kSaveProfile | sl::kSaveStageProgress, sl::SaveTiming::Behind);
    state.PauseTiming();
    game.scene.storage().WaitForSaves();
    state.ResumeTiming();
  }
  state.SetLabel("frame thread: encode + hand over");
}
BENCHMARK(BM_CompletionSaveFrameCost)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same group written at once: the whole write, fsyncs included (what the writer thread pays).
void BM_CompletionSave(benchmark::State& state) {
  BenchDataDir dir;
  StartedGame game(dir.path());
  for (auto _ : state) sl::SaveProgress(game.scene, sl::kSaveProfile | sl::kSaveStageProgress);
  state.SetLabel("profile + 100 stage records, fsync'd, commit record");
}
BENCHMARK(BM_CompletionSave)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same two files written one after the other without a group (what the group adds).
void BM_TwoSingleFileSaves(benchmark::State& state) {
  BenchDataDir dir;
  StartedGame game(dir.path());
  for (auto _ : state) {
    sl::SaveProgress(game.scene, sl::kSaveProfile);
    sl::GameManager::instance->stageSelectManager->SaveStageData();
  }
  state.SetLabel("profile, then stage progress, each an atomic replace");
}
BENCHMARK(BM_TwoSingleFileSaves)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
