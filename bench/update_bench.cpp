// The cost of one component Update through the world's frame: N objects, each with one
// component whose Update only counts, stepped through World::Step. The other systems have no
// work, so the frame is the update pass. Reported per component (mean over the frames, the worst
// frame, and the median and worst of the repetitions) with the heap allocations per frame, at 1x,
// 2x, 4x and 8x the base count: the cost per component must stay flat as the count grows, and a
// steady frame allocates nothing.
//
// A quarter of the objects of a second set sit inactive (as pooled copies do) and a few
// components are disabled, so that skipping costs what it costs in a real run.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_report.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {

constexpr int kBaseCount = 10000;

class Ticker : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "BenchTicker";
  template <class B>
  static void Reflect(B&) {}
  void Update() override { ++ticks; }
  int ticks = 0;
};

// Steps the world once per iteration and reports the cost per updating component, the worst
// frame and the heap allocations per frame.
void StepFrames(benchmark::State& state, Engine::World& world, int updating) {
  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    world.Step(1.0f / 60.0f);
    meter.End();
  }
  state.SetItemsProcessed(state.iterations() * updating);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(updating),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  meter.Report(state, updating, "component");
}

// Every component updates.
void UpdateThroughFrame(benchmark::State& state) {
  Engine::RegisterType<Ticker>();
  const int count = static_cast<int>(state.range(0));
  Engine::World world;
  for (int i = 0; i < count; ++i) world.CreateObject("ticker").AddComponent<Ticker>();
  world.Step(1.0f / 60.0f);  // Start runs here; from now on every frame is the same
  world.Step(1.0f / 60.0f);

  StepFrames(state, world, count);
}
BENCHMARK(UpdateThroughFrame)
    ->Arg(kBaseCount)
    ->Arg(2 * kBaseCount)
    ->Arg(4 * kBaseCount)
    ->Arg(8 * kBaseCount)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

// As above, plus as many objects again of which every fourth is inactive and every sixteenth
// has its component disabled; the cost is given per updating component.
void UpdateAmongSleepers(benchmark::State& state) {
  Engine::RegisterType<Ticker>();
  const int count = static_cast<int>(state.range(0));
  Engine::World world;
  std::vector<Engine::SceneObject*> mixed;
  for (int i = 0; i < 2 * count; ++i) {
    Engine::SceneObject& o = world.CreateObject("ticker");
    o.AddComponent<Ticker>();
    mixed.push_back(&o);
  }
  world.Step(1.0f / 60.0f);
  int updating = 0;
  for (int i = 0; i < 2 * count; ++i) {
    if (i % 2 == 1 && i % 8 == 1) {
      mixed[static_cast<size_t>(i)]->SetActive(false);
    } else if (i % 2 == 1 && i % 32 == 3) {
      mixed[static_cast<size_t>(i)]->GetComponent<Ticker>()->SetEnabled(false);
    } else {
      ++updating;
    }
  }
  world.Step(1.0f / 60.0f);

  StepFrames(state, world, updating);
}
BENCHMARK(UpdateAmongSleepers)
    ->Arg(kBaseCount)
    ->Arg(2 * kBaseCount)
    ->Arg(4 * kBaseCount)
    ->Arg(8 * kBaseCount)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

TRACER_TYPE_INFO(Ticker);
