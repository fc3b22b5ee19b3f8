// Save file encode and decode: a profile with 4 items, a 100-record stage list and a 20-entry
// skills record. Time per file; "allocs" is the number of heap allocations one decode makes
// (read + fill the record, fresh reader and graph, as a load at start-up does).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "game/core/PlayerSaveData.h"
#include "game/progression/PlayerSkills.h"
#include "game/stages/StageData.h"

namespace {

using namespace sl;

PlayerSaveData Profile() {
  PlayerSaveData p;
  p.p_level = 12;
  p.damage = 3;
  p.currentColor = COLORTANK::GREEN;
  p.playerItems = {{0, 1}, {1, 2}, {2, 0}, {3, 1}};
  return p;
}

std::vector<StageData> Stages() {
  std::vector<StageData> s(100);
  for (int i = 0; i < 100; ++i) {
    s[i].id = i;
    // Index 30 is the only AVAILABLE stage: 0 to 29 are COMPLETE and 31 to 99 LOCKED.
    s[i].status = i < 30 ? StageStatus::COMPLETE : i == 30 ? StageStatus::AVAILABLE : StageStatus::LOCKED;
    s[i].complete = i < 30;
    s[i].noDamage = i % 2 == 0;
  }
  return s;
}

PlayerSkills Skills() {
  PlayerSkills s;
  // The second number cycles 1, 2, 3 with k, so k = 19 gets 2.
  for (int k = 0; k < 20; ++k) s.ownedSkills.push_back({k, 1 + k % 3});
  return s;
}

template <class R>
std::vector<uint8_t> Encode(const R& record) {
  // BM_Decode calls this ahead of its timed loop, which keeps the encoding out of both its time
  // and its allocation count.
  std::vector<uint8_t> bytes;
  nrbf::Error e;
  nrbf::Write(ToGraph(record), bytes, e);
  return bytes;
}

template <class R>
void BM_Encode(benchmark::State& state, R record) {
  // Declared outside the loop because its size is read after the last pass for the counter.
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    nrbf::Error e;
    // ToGraph sits inside the timed loop, so the time covers building the graph as well as writing
    // it.
    bool ok = nrbf::Write(ToGraph(record), bytes, e);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <class R>
void BM_Decode(benchmark::State& state, R record) {
  const std::vector<uint8_t> bytes = Encode(record);
  uint64_t allocations = 0;
  uint64_t decodes = 0;
  for (auto _ : state) {
    // Read before g, e and out exist, so whatever their construction allocates is counted with the
    // decode.
    uint64_t before = sl::AllocationCount();
    nrbf::Graph g;
    nrbf::Error e;
    R out{};
    // The && stops at a failed Read, so FromGraph is handed only a graph that was read in full.
    bool ok = nrbf::Read(bytes, g, e) && FromGraph(g, out, e);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("decode failed");
    allocations += sl::AllocationCount() - before;
    ++decodes;
  }
  // The fallback to 1 avoids dividing by zero if the loop body never ran.
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(decodes ? decodes : 1);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Profile() is evaluated before the benchmark function starts, so building the record is not
// timed.
BENCHMARK_CAPTURE(BM_Encode, profile_4_items, Profile())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, profile_4_items, Profile())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Encode, stages_100, Stages())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, stages_100, Stages())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Encode, skills_20, Skills())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, skills_20, Skills())->Unit(benchmark::kMicrosecond);

}  // namespace
