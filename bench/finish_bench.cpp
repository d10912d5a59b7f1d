// One frame of the finish zone at its heaviest, on the shipped content: the hundred steps built,
// the steps near the runner shown and their brick walls standing, 200 bullets hitting those
// walls every frame, coin flights and floating texts running. Reports time and heap allocations
// per frame; a steady-state frame must allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "bench_report.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/finish.h"
#include "game/finish_step.h"
#include "game/finish_wall.h"
#include "game/game_bootstrap.h"
#include "game/level/level_loader.h"
#include "game/player.h"
#include "game/ui/ui_currency_movement.h"
#include "game/ui/ui_hud_spawner.h"

namespace {
using namespace GameAssets::Scripts;

constexpr float kFrame = 1.0f / 60.0f;
// Bullets start this far in front of a wall at the gun's bullet speed: each is in flight for 12
// frames, so 17 shots a frame keep 200 bullets on their way into the walls. The second case
// lands 200 hits in every frame.
constexpr float kBulletSpeed = 40;
// Walls that never come down, so that every frame meets the same bricks.
constexpr float kWallNumber = 1e7f;

struct Zone {
  Engine::World world;
  std::unique_ptr<Engine::ContentLoader> loader;
  Finish* finish = nullptr;
  std::vector<FinishWall*> walls;  // the walls of the shown steps
  std::string floating = "+16$";
  int64_t hits = 0;

  Zone() {
    Engine::Random::Seed(7);
    RegisterAllTypes();
    loader = std::make_unique<Engine::ContentLoader>(world, TRACER_CONTENT_DIR);
    loader->LoadAll();
    // The bench builds its own road: no level scene comes on top of the main scene.
    if (auto* levels = world.Assets().Find<Framework::Utilities::LevelLoader>("LevelLoader"))
      levels->loadLevelScene = false;
    world.Scenes().LoadScene(0);
    world.Step(kFrame);
    Engine::Scene& road = world.Scenes().CreateScene("FinishBench");
    loader->BuildSceneText(
        "scenes/FinishBench.json",
        R"({"objects": [{"prefab": "Finish", "name": "Finish", "transform": {"position": [0, 0, 0]}}]})",
        road);
    world.Step(kFrame);
    finish = world.FindObjectOfType<Finish>();
    if (!finish || !Player::Instance()) return;
    Player::Instance()->GetTransform().SetPosition(Engine::Vector3(0, 0, 0));
    finish->UpdateSteps();
    world.RunFrames(70, kFrame);  // the first look at the steps
    for (const auto& step : finish->steps) {
      if (!step->GetSceneObject().ActiveSelf()) continue;
      for (const auto& wall : step->walls) {
        wall->value = kWallNumber;
        walls.push_back(wall.Get());
      }
    }
  }

  int InFlight() const {
    int flying = 0;
    if (const BulletPooling* pool = BulletPooling::Instance())
      for (const auto& bullet : pool->pooledItems)
        if (bullet && bullet->GetSceneObject().ActiveInHierarchy()) ++flying;
    return flying;
  }
  // Allocations since the warm-up by part: shots, the world step, the text and the coin.
  uint64_t allocs[4] = {};

  void Frame(int shots, float shotDistance) {
    BulletPooling* pool = BulletPooling::Instance();
    uint64_t mark = Bench::AllocationCount();
    const auto part = [&mark](uint64_t& into) {
      const uint64_t now = Bench::AllocationCount();
      into += now - mark;
      mark = now;
    };
    for (int i = 0; i < shots && !walls.empty(); ++i) {
      const FinishWall& wall = *walls[static_cast<size_t>(i) % walls.size()];
      const Engine::Vector3 at = wall.GetTransform().Position();
      const float spread = 0.15f * static_cast<float>(i / static_cast<int>(walls.size()));
      if (Bullet* bullet = pool->Instantiate(
              Engine::Vector3(at.x - 0.5f + spread, 1.2f, at.z - 0.5f - shotDistance),
              Engine::Quaternion(1, 0, 0, 0)))
        bullet->Move(1, kBulletSpeed, 0);
    }
    part(allocs[0]);
    world.Step(kFrame);
    part(allocs[1]);
    if (UIHudSpawner* texts = UIHudSpawner::Instance())
      texts->SpawnText(Engine::Vector3(1.5f, 1, 5), floating, Engine::Color(0.2f, 1, 0.3f, 1), 1,
                       40);
    if (AppAssets::Scripts::UICurrencyMovement* coins =
            AppAssets::Scripts::UICurrencyMovement::Instance())
      coins->Animate(Engine::Vector3(0, 1, 30), 1);
    part(allocs[2]);
  }
};

void BM_FinishZone(benchmark::State& state) {
  const int shots = static_cast<int>(state.range(0));
  const float shotDistance = shots >= 200 ? 0.6f : 8.0f;  // hits next frame, or 12 frames on
  Zone zone;
  if (zone.walls.empty()) {
    state.SkipWithError("the finish built no walls");
    return;
  }
  // Warm up: every pooled bullet, text and coin made, every buffer grown to its steady size.
  for (int i = 0; i < 240; ++i) zone.Frame(shots, shotDistance);
  for (uint64_t& a : zone.allocs) a = 0;
  const double before = static_cast<double>(zone.walls.front()->Value());
  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    zone.Frame(shots, shotDistance);
    meter.End();
  }
  const int64_t frames = meter.Frames();
  const double hitsOnFirst = before - static_cast<double>(zone.walls.front()->Value());
  meter.Report(state);
  state.counters["steps_built"] = static_cast<double>(zone.finish->steps.size());
  state.counters["walls_shown"] = static_cast<double>(zone.walls.size());
  state.counters["hits_per_frame_on_one_wall"] =
      benchmark::Counter(hitsOnFirst / static_cast<double>(frames > 0 ? frames : 1));
  const double n = static_cast<double>(frames > 0 ? frames : 1);
  state.counters["allocs_shots"] = static_cast<double>(zone.allocs[0]) / n;
  state.counters["allocs_step"] = static_cast<double>(zone.allocs[1]) / n;
  state.counters["allocs_text_coin"] = static_cast<double>(zone.allocs[2]) / n;
  state.counters["in_flight"] = static_cast<double>(zone.InFlight());
}
BENCHMARK(BM_FinishZone)
    ->ArgName("shots_per_frame")
    ->Arg(0)
    ->Arg(17)
    ->Arg(200)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
