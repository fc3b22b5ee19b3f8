// The tween and timer frame: cost per frame and heap allocations per frame in steady play.
//
// Allocations are counted by the bench program's replacement of operator new; the count is
// reported as the "allocs/frame" counter and should read 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

// Runs frames until the state repeats, then measures; reports allocations per measured frame.
template <class F>
void MeasureFrames(benchmark::State& state, sl::Scene& scene, F&& perFrame) {
  for (int i = 0; i < 600; ++i) {
    perFrame();
    scene.Step(kFrame);
  }
  auto before = sl::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    perFrame();
    scene.Step(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(sl::AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
}

// Blocks bobbing forever: long-lived tweens advanced every frame.
void BM_TweenSteadyFrame(benchmark::State& state) {
  sl::Scene scene;
  for (int i = 0; i < state.range(0); ++i) {
    sl::Transform& t = scene.CreateObject("block").transform();
    scene.tweens().MoveY(t, 1, 0.5f + 0.01f * static_cast<float>(i % 50)).SetLoops(-1, sl::LoopType::Yoyo);
  }
  MeasureFrames(state, scene, [] {});
  state.counters["tweens"] = scene.tweens().Count();
}
BENCHMARK(BM_TweenSteadyFrame)->Arg(216)->Arg(1000);

// Homing bullets: each bullet starts a look-at and a 5-second move towards its target every frame
// (the game does it every physics step), so thousands of short-lived tweens are made and retired.
void BM_TweenChurnFrame(benchmark::State& state) {
  sl::Scene scene;
  std::vector<sl::Transform*> bullets;
  bullets.reserve(static_cast<size_t>(state.range(0)));
  for (int i = 0; i < state.range(0); ++i) bullets.push_back(&scene.CreateObject("bullet").transform());
  int completions = 0;
  MeasureFrames(state, scene, [&] {
    for (sl::Transform* b : bullets) {
      scene.tweens().LookAt(*b, {0, 1, 40}, 1);
      scene.tweens().Move(*b, {0, 1, 40}, 5).OnComplete([&completions] { ++completions; });
    }
  });
  benchmark::DoNotOptimize(completions);
  state.counters["tweens"] = scene.tweens().Count();
}
BENCHMARK(BM_TweenChurnFrame)->Arg(10);

struct Flicker : sl::Component {
  int flickers = 0;
  void Flick() { ++flickers; }
  void Rearm() { scene().timers().Add(*this, 0.5f, &Flicker::Rearm); }
};

// Repeating timers, timers replaced every frame (a boost reused), and small delayed calls.
void BM_TimersFrame(benchmark::State& state) {
  sl::Scene scene;
  std::vector<Flicker*> lights;
  lights.reserve(static_cast<size_t>(state.range(0)));
  for (int i = 0; i < state.range(0); ++i) {
    auto& f = scene.CreateObject("light").AddComponent<Flicker>();
    scene.timers().Add(f, 0.1f, &Flicker::Flick, true);
    lights.push_back(&f);
  }
  MeasureFrames(state, scene, [&] {
    for (Flicker* f : lights) {
      scene.timers().Add(*f, 30, &Flicker::Rearm);
      f->Invoke(0.05f, [f] { ++f->flickers; });
    }
  });
}
BENCHMARK(BM_TimersFrame)->Arg(50);

}  // namespace
