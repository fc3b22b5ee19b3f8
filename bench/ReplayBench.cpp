// What recording costs the frame thread on a saturated field (game/scene/FieldFixture.h): the
// fingerprint taken after every 60th frame, and a recorded frame against a plain one (the recorder
// hears the frame and keeps its bytes; the file is written by another thread, not measured here).
#include <benchmark/benchmark.h>

#include "app/replay/RunRecording.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"
#include "game/scene/FieldFixture.h"

namespace {

using namespace sl;

void BM_Fingerprint(benchmark::State& state) {
  Log::SetSink({});
  FieldFixture field(SceneOptions{}, FieldOptions{});
  field.scene().prefs().Flush();
  for (auto _ : state) benchmark::DoNotOptimize(app::Fingerprint(field.scene()));
  state.SetLabel("saturated field, once every 60 frames");
}
BENCHMARK(BM_Fingerprint)->MinTime(0.5)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_FieldFrameRecorded(benchmark::State& state) {
  Log::SetSink({});
  FieldFixture field(SceneOptions{}, FieldOptions{});
  field.scene().prefs().Flush();
  replay::Header header;
  header.sections = app::FingerprintSections();
  size_t bytes = 0;
  replay::Recorder recorder(
      header, {}, [&] { return app::Fingerprint(field.scene()); },
      [&](std::string chunk) { bytes += chunk.size(); });
  if (state.range(0)) field.scene().SetRunTap(&recorder);
  for (auto _ : state) field.Frame();
  field.scene().SetRunTap(nullptr);
  state.SetLabel(state.range(0) ? "per frame, recorded" : "per frame, not recorded");
}
BENCHMARK(BM_FieldFrameRecorded)->Arg(0)->Arg(1)->MinTime(0.5)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
