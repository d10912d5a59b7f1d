// Taking copies from a busy pool: 1 100 copies of one template, 1 000 of them out at any time,
// 100 taken and 100 given back every frame in first-out order (as ammunition blocks and effects
// come and go). The time per take must not grow with the number of copies already out.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_report.h"
#include "engine/core/world.h"
#include "engine/data/prefab_ref.h"
#include "framework/utilities/pooling_system.h"

namespace {
using namespace Engine;
using GameAssets::Scripts::PoolingSystem;

constexpr int kTakenPerFrame = 100;

void BM_PoolTakes(benchmark::State& state) {
  const auto out = static_cast<std::size_t>(state.range(0));  // copies out at any time
  World world;
  SceneObject& poolObject = world.CreateObject("Pool");
  poolObject.SetActive(false);
  auto* pool = poolObject.AddComponent<PoolingSystem>();
  SceneObject& templ = world.CreateObject("Block");
  templ.SetActive(false);
  auto slot = std::make_shared<PrefabSlot>(PrefabSlot{"Block", &templ});
  pool->poolingItems.emplace_back(PrefabRef(slot), static_cast<int>(out) + kTakenPerFrame);
  poolObject.SetActive(true);

  std::vector<SceneObject*> ring(out, nullptr);
  std::size_t head = 0;
  const auto frame = [&] {
    for (int i = 0; i < kTakenPerFrame; ++i) {
      SceneObject*& taken = ring[head];
      if (taken) taken->SetActive(false);  // given back at once
      taken = pool->InstantiateItem("Block", Vector3(0, 0, static_cast<float>(head)));
      head = (head + 1) % ring.size();
    }
  };
  for (std::size_t i = 0; i < 2 * out / kTakenPerFrame + 2; ++i) frame();  // steady state

  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    frame();
    meter.End();
  }
  state.SetItemsProcessed(state.iterations() * kTakenPerFrame);
  meter.Report(state);
}
BENCHMARK(BM_PoolTakes)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
