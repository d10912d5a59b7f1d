// Particle cost: emitters in flight stepped by the world, reported as time per live particle,
// and the batch that turns them into triangles for drawing. Both report their allocations per
// frame, which stay at 0 once the pools and the batch have grown.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/fx/fx_batch.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/trail_renderer.h"

namespace {
using namespace Engine;

constexpr float kFrame = 1.0f / 60.0f;

// `emitters` streaming emitters of 100 particles each, kept full for the whole run, and 100
// trails flying down the road like bullets.
struct Field {
  World world;
  std::vector<ParticleEmitter*> emitters;
  std::vector<Transform*> tracers;

  explicit Field(int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& o = world.CreateObject("Effect");
      o.GetTransform().SetPosition(
          Vector3(static_cast<float>(i % 8) - 4, 1, static_cast<float>(i)));
      auto* e = o.AddComponent<ParticleEmitter>();
      e->burstCount = 0;
      e->rate = 100;
      e->duration = 1e6f;  // streams for the whole run, however many frames it takes
      e->lifetime = 1;
      e->gravity = 9;
      e->drag = 0.5f;
      o.SetActive(false);
      o.SetActive(true);
      emitters.push_back(e);
    }
    for (int i = 0; i < 100; ++i) {
      SceneObject& o = world.CreateObject("Tracer");
      o.AddComponent<TrailRenderer>();
      tracers.push_back(&o.GetTransform());
    }
  }
  void Frame() {
    for (Transform* t : tracers) {
      Vector3 p = t->Position();
      p.z = p.z > 100 ? 0 : p.z + 40 * kFrame;
      t->SetPosition(p);
    }
    world.Step(kFrame);
  }
  std::size_t Alive() const {
    std::size_t alive = 0;
    for (const ParticleEmitter* e : emitters) alive += e->AliveCount();
    return alive;
  }
};

void BM_ParticlesStep(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) field.Frame();  // every pool full
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const uint64_t start = Bench::AllocationCount();
    field.Frame();
    allocations += Bench::AllocationCount() - start;
    ++frames;
  }
  const double particles = static_cast<double>(field.Alive());
  state.counters["particles"] = particles;
  state.counters["ns_per_particle"] =
      benchmark::Counter(particles * static_cast<double>(frames),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
}
BENCHMARK(BM_ParticlesStep)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ParticlesBatch(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) field.Frame();
  FxBatch batch;
  const Matrix4 view = glm::lookAtLH(Vector3(0, 8, -10), Vector3(0, 0, 20), Vector3(0, 1, 0));
  batch.Build(field.world, view);
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const uint64_t start = Bench::AllocationCount();
    batch.Build(field.world, view);
    allocations += Bench::AllocationCount() - start;
    benchmark::DoNotOptimize(batch.Vertices().data());
    ++frames;
  }
  state.counters["particles"] = static_cast<double>(batch.ParticleCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
}
BENCHMARK(BM_ParticlesBatch)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
