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
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/finish.h"
#include "game/finish_step.h"
#include "game/finish_wall.h"
#include "game/game_bootstrap.h"
#include "game/player.h"
#include "game/ui/ui_currency_movement.h"
#include "game/ui/ui_hud_spawner.h"

namespace {
using namespace GameAssets::Scripts;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBulletsPerFrame = 200;
// Bullets start this far in front of a wall and cover it in one frame.
constexpr float kShotDistance = 0.9f;
constexpr float kBulletSpeed = 60;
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

  void Frame() {
    BulletPooling* pool = BulletPooling::Instance();
    for (int i = 0; i < kBulletsPerFrame && !walls.empty(); ++i) {
      const FinishWall& wall = *walls[static_cast<size_t>(i) % walls.size()];
      const Engine::Vector3 at = wall.GetTransform().Position();
      const float spread = 0.15f * static_cast<float>(i / static_cast<int>(walls.size()));
      if (Bullet* bullet = pool->Instantiate(
              Engine::Vector3(at.x - 0.5f + spread, 1.2f, at.z - 0.5f - kShotDistance),
              Engine::Quaternion(1, 0, 0, 0)))
        bullet->Move(1, kBulletSpeed, 0);
    }
    world.Step(kFrame);
    if (UIHudSpawner* texts = UIHudSpawner::Instance())
      texts->SpawnText(Engine::Vector3(1.5f, 1, 5), floating, Engine::Color(0.2f, 1, 0.3f, 1), 1,
                       40);
    if (AppAssets::Scripts::UICurrencyMovement* coins =
            AppAssets::Scripts::UICurrencyMovement::Instance())
      coins->Animate(Engine::Vector3(0, 1, 30), 1);
  }
};

void BM_FinishZone(benchmark::State& state) {
  Zone zone;
  if (zone.walls.empty()) {
    state.SkipWithError("the finish built no walls");
    return;
  }
  // Warm up: every pooled bullet, text and coin made, every buffer grown to its steady size.
  for (int i = 0; i < 240; ++i) zone.Frame();
  const double before = static_cast<double>(zone.walls.front()->Value());
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const uint64_t start = Bench::AllocationCount();
    zone.Frame();
    allocations += Bench::AllocationCount() - start;
    ++frames;
  }
  const double hitsOnFirst = before - static_cast<double>(zone.walls.front()->Value());
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
  state.counters["steps_built"] = static_cast<double>(zone.finish->steps.size());
  state.counters["walls_shown"] = static_cast<double>(zone.walls.size());
  state.counters["hits_per_frame_on_one_wall"] =
      benchmark::Counter(hitsOnFirst / static_cast<double>(frames > 0 ? frames : 1));
}
BENCHMARK(BM_FinishZone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
