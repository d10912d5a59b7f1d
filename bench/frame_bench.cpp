// One world frame under the load of a busy run: 10 000 per-frame subscribers, 5 000 running
// tweens and 1 000 pooled objects cycling through the pool. Reports time (the mean, the worst
// frame, the median and worst of the repetitions) and heap allocations per frame; a steady-state
// frame must allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_report.h"
#include "engine/core/world.h"
#include "engine/data/prefab_ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "framework/utilities/pooling_system.h"

namespace {
using namespace Engine;
using GameAssets::Scripts::PoolingSystem;

constexpr int kSubscribers = 10000;
constexpr int kTweens = 5000;
constexpr int kPooled = 1000;
constexpr int kTakenPerFrame = 100;  // each copy stays out for kPooled / kTakenPerFrame frames

struct Load {
  World world;
  std::vector<Subscription> subscriptions;
  std::vector<SceneObject*> tweened;
  std::vector<SceneObject*> inFlight;  // ring of taken copies, oldest first
  size_t ringHead = 0;
  PoolingSystem* pool = nullptr;
  int counter = 0;

  Load() {
    subscriptions.reserve(kSubscribers);
    for (int i = 0; i < kSubscribers; ++i)
      subscriptions.push_back(world.EveryUpdate().Subscribe([this] { ++counter; }));

    // Endless yoyo moves: the tween set stays the same size frame after frame.
    for (int i = 0; i < kTweens; ++i) {
      SceneObject& o = world.CreateObject("tweened");
      Tweens::Move(o.GetTransform(), Vector3(0, 1, static_cast<float>(i)), 0.5f + 0.001f * i)
          .SetLoops(-1, LoopType::Yoyo);
      tweened.push_back(&o);
    }

    SceneObject& poolObject = world.CreateObject("Pool");
    poolObject.SetActive(false);
    pool = poolObject.AddComponent<PoolingSystem>();
    SceneObject& templ = world.CreateObject("MovableObject");
    templ.SetActive(false);
    auto slot = std::make_shared<PrefabSlot>(PrefabSlot{"MovableObject", &templ});
    pool->poolingItems.emplace_back(PrefabRef(slot), kPooled + kTakenPerFrame);
    poolObject.SetActive(true);
    inFlight.assign(kPooled, nullptr);
  }

  // Takes kTakenPerFrame copies and gives back the ones taken kPooled / kTakenPerFrame frames ago.
  void CyclePool() {
    for (int i = 0; i < kTakenPerFrame; ++i) {
      SceneObject*& slot = inFlight[ringHead];
      if (slot) pool->DestroyItem(slot, 0.0f);
      slot = pool->InstantiateItem("MovableObject", Vector3(0, 0, static_cast<float>(ringHead)),
                                   Quaternion(1, 0, 0, 0));
      ringHead = (ringHead + 1) % inFlight.size();
    }
  }
};

void BM_Frame(benchmark::State& state) {
  Load load;
  // Warm up: every pool copy made, every buffer grown to its steady size.
  for (int i = 0; i < 120; ++i) {
    load.CyclePool();
    load.world.Step(1.0f / 60.0f);
  }
  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    load.CyclePool();
    load.world.Step(1.0f / 60.0f);
    meter.End();
  }
  benchmark::DoNotOptimize(load.counter);
  meter.Report(state);
  state.counters["subscribers"] = kSubscribers;
  state.counters["tweens"] = kTweens;
  state.counters["pooled_cycling"] = kPooled;
}
BENCHMARK(BM_Frame)->Apply(Bench::WithWorst)->Unit(benchmark::kMicrosecond);

}  // namespace
