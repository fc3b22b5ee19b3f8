// The logic frame of a saturated field in the real game scene (game/scene/FieldFixture.h): six
// packs of 36 blocks, 40 of the tank's bullets in flight (10 of them homing), 20 enemy shots, with
// and without the flame (argument 1). Reports the heap allocations of steady frames, as the other
// frame benchmarks do. The scene keeps its data in a scratch folder, never the player's.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"
#include "game/scene/FieldFixture.h"

namespace {

using namespace sl;

void BM_FieldFrame(benchmark::State& state) {
  Log::SetSink({});
  FieldFixture field(SceneOptions{}, FieldOptions{.flame = state.range(0) != 0});
  field.scene().prefs().Flush();
  const uint64_t before = AllocationCount();
  for (auto _ : state) field.Frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) ? "per frame, flame on" : "per frame");
}
BENCHMARK(BM_FieldFrame)->Arg(0)->Arg(1)->MinTime(0.5)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
