// The cost of one component Update through the world's frame: N objects, each with one
// component whose Update only counts, stepped through World::Step. The other systems have no
// work, so the frame is the update pass. Reported per component (mean over the frames, and the
// worst frame) with the heap allocations per frame, at 1x, 2x, 4x and 8x the base count: the
// cost per component must stay flat as the count grows, and a steady frame allocates nothing.
//
// A quarter of the objects of a second set sit inactive (as pooled copies do) and a few
// components are disabled, so that skipping costs what it costs in a real run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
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
  uint64_t allocations = 0;
  double worst = 0;
  for (auto _ : state) {
    const uint64_t before = Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    world.Step(1.0f / 60.0f);
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    allocations += Bench::AllocationCount() - before;
    worst = std::max(worst, took.count());
  }
  const auto frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.SetItemsProcessed(state.iterations() * updating);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(updating),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["worst_frame_ns_per_component"] = worst / updating;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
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
    ->Unit(benchmark::kMicrosecond);

}  // namespace

TRACER_TYPE_INFO(Ticker);
BENCHMARK_MAIN();
