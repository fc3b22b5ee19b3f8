// What a preference change costs the frame thread. The store is write-behind, so a change (the
// combo storing its best on a record-setting hit) is a map update and a wake-up of the writer;
// the synchronous write it replaces (one atomic replace with two fsyncs) is measured beside it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BenchDataDir.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"

namespace {

// A store of the size the game keeps (volumes, timers, language, combo best).
void FillLikeTheGame(sl::Prefs& prefs) {
  prefs.SetInt("SFX_Volume", 8);
  prefs.SetInt("Music_Volume", 6);
  prefs.SetInt("Vibration", 1);
  prefs.SetFloat("Timer_DoubleExp", 0);
  prefs.SetFloat("Timer_DropUp", 12.5f);
  prefs.SetString("language", "eng_localization.json");
}

void BM_PrefsChange(benchmark::State& state) {
  BenchDataDir dir;
  sl::Storage storage(dir.path(), dir.path());
  sl::Prefs prefs(storage);
  FillLikeTheGame(prefs);
  prefs.Flush();
  const int writesBefore = prefs.writeCount();
  int best = 0;
  for (auto _ : state) prefs.SetInt("combo", ++best);
  prefs.Flush();
  state.counters["file_writes"] = static_cast<double>(prefs.writeCount() - writesBefore);
  state.SetLabel("write-behind: frame-thread cost of one change");
}
BENCHMARK(BM_PrefsChange);

void BM_PrefsChangeWrittenAtOnce(benchmark::State& state) {
  BenchDataDir dir;
  sl::Storage storage(dir.path(), dir.path());
  sl::Prefs prefs(storage);
  FillLikeTheGame(prefs);
  int best = 0;
  for (auto _ : state) {
    prefs.SetInt("combo", ++best);
    prefs.Save();
  }
  state.SetLabel("a change followed by a synchronous file replace (the former cost)");
}
BENCHMARK(BM_PrefsChangeWrittenAtOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
