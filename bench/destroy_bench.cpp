// Destroying many objects in one frame, as a level unload or a finish-zone burst does: N objects
// with an updating component each (a per-frame Update joins the world's update list) are made,
// stepped once, destroyed together and flushed in the next step. The time per object must stay
// flat as N grows.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_report.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {

class Spinner : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "BenchSpinner";
  template <class B>
  static void Reflect(B&) {}
  void Update() override { ++turns; }
  int turns = 0;
};

void DestroyInOneFrame(benchmark::State& state) {
  Engine::RegisterType<Spinner>();
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto owned = std::make_unique<Engine::World>();
    Engine::World& world = *owned;
    std::vector<Engine::SceneObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      Engine::SceneObject& object = world.CreateObject("piece");
      object.AddComponent<Spinner>();
      objects.push_back(&object);
    }
    world.Step(1.0f / 60.0f);
    state.ResumeTiming();

    for (Engine::SceneObject* object : objects) world.Destroy(object);
    world.Step(1.0f / 60.0f);

    state.PauseTiming();
    owned.reset();  // the world itself goes away untimed
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(DestroyInOneFrame)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMillisecond);

}  // namespace

TRACER_TYPE_INFO(Spinner);
