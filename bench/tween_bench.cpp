// The cost of one running tween through the world's frame: N objects, each moved by an endless
// yoyo tween, stepped through World::Step. Nothing else has work, so the frame is the tween
// pass. Reported per tween (mean over the frames, the worst frame, and the median and worst of
// the repetitions) with the heap allocations per frame: at 1x, 2x, 4x and 8x the base count for
// the linear and the in-out quadratic ease, and at the base count for every ease.

#include <benchmark/benchmark.h>

#include "bench_report.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace {
using namespace Engine;

constexpr int kBaseCount = 5000;

void StepTweens(benchmark::State& state, int count, Ease ease) {
  World world;
  for (int i = 0; i < count; ++i) {
    SceneObject& o = world.CreateObject("tweened");
    // Durations spread so the tweens turn round on different frames, as a run's do.
    Tweens::Move(o.GetTransform(), Vector3(0, 1, static_cast<float>(i)), 0.5f + 0.0001f * i)
        .SetEase(ease)
        .SetLoops(-1, LoopType::Yoyo);
  }
  world.Step(1.0f / 60.0f);  // every tween reads its start value here
  world.Step(1.0f / 60.0f);

  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    world.Step(1.0f / 60.0f);
    meter.End();
  }
  state.SetLabel(EaseName(ease));
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  meter.Report(state, count, "tween");
}

// Args: count, ease.
void RunningTweens(benchmark::State& state) {
  StepTweens(state, static_cast<int>(state.range(0)), static_cast<Ease>(state.range(1)));
}
BENCHMARK(RunningTweens)
    ->ArgsProduct({{kBaseCount, 2 * kBaseCount, 4 * kBaseCount, 8 * kBaseCount},
                   {static_cast<int>(Ease::Linear), static_cast<int>(Ease::InOutQuad)}})
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

// Arg: ease; every ease at the base count.
void EveryEase(benchmark::State& state) {
  StepTweens(state, kBaseCount, static_cast<Ease>(state.range(0)));
}
BENCHMARK(EveryEase)
    ->DenseRange(0, kEaseCount - 1)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
