// The logic frame: many active objects with an Update each.
#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"

namespace {

struct Spinner : sl::Component {
  float angle = 0;
  void Update() override {
    // Scaling by deltaTime makes the rate 90 degrees a second: a delta of 1/60 s adds 1.5.
    angle += 90 * time().deltaTime();
    transform().SetLocalEulerAngles({0, angle, 0});
  }
};

void BM_UpdateOnlyFrame(benchmark::State& state) {
  sl::Scene scene;
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("o").AddComponent<Spinner>();
  // One untimed step first, so work done only on the first frame stays out of the measurement.
  scene.Step(1 / 60.0f);
  for (auto _ : state) scene.Step(1 / 60.0f);
  state.SetLabel("ns per frame");
}
BENCHMARK(BM_UpdateOnlyFrame)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
