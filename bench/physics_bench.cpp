// Physics step cost on a level-sized road: bullets in flight against the track's triggers,
// and a broken gun's pieces falling and coming to rest.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "bench_report.h"
#include "engine/core/world.h"
#include "engine/data/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {
using namespace Engine;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kRoadLength = 1000.0f;
constexpr float kBulletSpeed = 60.0f;

// Stands in for a track element: it reacts to every bullet that enters it.
class HitCounter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++hits; }
  int hits = 0;
};

struct Road {
  World world;
  float length = kRoadLength;
  std::vector<Transform*> bullets;
  std::vector<SphereCollider*> bulletColliders;
  std::vector<HitCounter*> counters;
  // With a pool, the bullets are its children and fly as the game's tweens move them: from the
  // position they keep, set in world space, their own world matrix never read.
  Transform* pool = nullptr;
  std::vector<Vector3> flying;
  int stepsRun = 0;

  Road(int walls, int bulletCount, float roadLength = kRoadLength, bool pooled = false)
      : length(roadLength) {
    if (pooled) pool = &world.CreateObject("pool").GetTransform();
    for (int i = 0; i < walls; ++i) {
      SceneObject& o = world.CreateObject("wall");
      const float z = (static_cast<float>(i) + 0.5f) * length / static_cast<float>(walls);
      o.GetTransform().SetPosition({static_cast<float>(i % 5 - 2) * 1.5f, 1, z});
      auto* box = o.AddComponent<BoxCollider>();
      box->SetTrigger(true);
      box->SetSize({1.4f, 2, 0.1f});
      counters.push_back(o.AddComponent<HitCounter>());
    }
    for (int i = 0; i < bulletCount; ++i) {
      SceneObject& o = world.CreateObject("bullet");
      o.SetTag("Bullet");
      const float z = static_cast<float>(i) * length / static_cast<float>(bulletCount);
      const Vector3 at(static_cast<float>(i % 7 - 3) * 1.0f, 1, z);
      if (pool) {
        o.GetTransform().SetParent(pool);
        flying.push_back(at);
      }
      o.GetTransform().SetPosition(at);
      auto* sphere = o.AddComponent<SphereCollider>();
      sphere->SetTrigger(true);
      sphere->SetRadius(0.1f);
      bullets.push_back(&o.GetTransform());
      bulletColliders.push_back(sphere);
    }
  }

  // One frame's flight for every bullet (wrapping back to the start of the road), then the
  // physics step.
  void Step() {
    for (size_t i = 0; i < bullets.size(); ++i) {
      Vector3 p = pool ? flying[i] : bullets[i]->Position();
      p.z += kBulletSpeed * kStep;
      if (p.z > length) {
        p.z -= length;
        bulletColliders[i]->ResetSweep();
      }
      if (pool) flying[i] = p;
      bullets[i]->SetPosition(p);
    }
    world.Physics().Step(kStep);
    ++stepsRun;
  }

  int Hits() const {
    int hits = 0;
    for (const HitCounter* c : counters) hits += c->hits;
    return hits;
  }
};

void RunRoad(benchmark::State& state, Road& road) {
  for (int i = 0; i < 240; ++i) road.Step();  // buffers reach their working size
  const int stepsBefore = road.stepsRun;
  const int hitsBefore = road.Hits();
  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    road.Step();
    meter.End();
  }
  meter.Report(state);
  const int steps = road.stepsRun - stepsBefore;
  // The same road gives the same hits whatever the step costs: a check that a faster step still
  // sees every bullet enter every wall it crosses.
  state.counters["hits_per_step"] =
      steps > 0 ? static_cast<double>(road.Hits() - hitsBefore) / steps : 0.0;
  state.counters["colliders"] = road.world.Physics().ColliderCount();
  if (!road.bullets.empty()) {
    state.counters["ns_per_moving"] = benchmark::Counter(
        static_cast<double>(road.bullets.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

void BM_PhysicsStepBulletsOnRoad(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  RunRoad(state, road);
}
BENCHMARK(BM_PhysicsStepBulletsOnRoad)
    ->Args({400, 300})
    ->Args({400, 0})
    ->Args({400, 1000})
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

// The 400 / 300 road with the bullets under one still object, as the game's pool holds them.
void BM_PhysicsStepPooledBullets(benchmark::State& state) {
  Road road(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kRoadLength, true);
  RunRoad(state, road);
}
BENCHMARK(BM_PhysicsStepPooledBullets)
    ->Args({400, 300})
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

// The 400 walls / 300 bullets road made 1, 2, 4 and 8 times as long, walls and bullets as dense:
// a longer level should cost the same per bullet.
void BM_PhysicsStepScaling(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  Road road(400 * times, 300 * times, kRoadLength * static_cast<float>(times));
  RunRoad(state, road);
}
BENCHMARK(BM_PhysicsStepScaling)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

// A broken gun: its pieces fly, tumble, hit the ground and go to sleep; the run rebuilds the
// gun every three simulated seconds so the pieces keep moving.
void BM_PhysicsStepDebris(benchmark::State& state) {
  World world;
  std::vector<Rigidbody*> pieces;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    SceneObject& o = world.CreateObject("piece");
    auto* box = o.AddComponent<BoxCollider>();
    box->SetSize({0.3f, 0.15f, 0.4f});
    pieces.push_back(o.AddComponent<Rigidbody>());
  }
  int step = 0;
  auto frame = [&] {
    if (step % 180 == 0) {
      for (int i = 0; i < count; ++i) {
        Rigidbody& body = *pieces[static_cast<size_t>(i)];
        body.GetTransform().SetPosition(
            {static_cast<float>(i % 4) * 0.2f, 1.2f, static_cast<float>(i / 4) * 0.2f});
        body.GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
        body.WakeUp();
        body.AddForce({0, 75, -300});
        body.AddTorque(Vector3(static_cast<float>(i % 3) - 1, 1, static_cast<float>(i % 2)) *
                       300.0f);
      }
    }
    world.Physics().Step(kStep);
    ++step;
  };
  for (int i = 0; i < 360; ++i) frame();
  const uint64_t allocsBefore = Bench::AllocationCount();
  const int stepsBefore = step;
  for (auto _ : state) frame();
  const int steps = step - stepsBefore;
  state.counters["allocs_per_step"] =
      steps > 0 ? static_cast<double>(Bench::AllocationCount() - allocsBefore) / steps : 0.0;
}
BENCHMARK(BM_PhysicsStepDebris)->Arg(24)->Apply(Bench::WithWorst)->Unit(benchmark::kMicrosecond);

}  // namespace
