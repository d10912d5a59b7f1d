// One frame of a run in full swing on the shipped content: the main scene and the test road as
// the content files describe them, the runner steering by drags, a chain of 30 ammunition blocks
// following it and 200 bullets in the air. Reports time and heap allocations per frame; a
// steady-state frame must allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_report.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "engine/math/math.h"
#include "framework/events/void_game_event.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/follower_container.h"
#include "game/game_bootstrap.h"
#include "game/game_configs.h"
#include "game/player.h"

namespace {

using namespace GameAssets::Scripts;
using Framework::EventSystem::VoidGameEvent;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kChainLength = 30;
constexpr int kBulletsInFlight = 200;
// Bullets launched straight ahead in lanes across the road, at the first gun's speed, so that
// those of one lane never touch each other.
constexpr float kBulletSpeed = 40;
constexpr int kLanes = 8;

struct RunLoad {
  Engine::FakeInputSource input;
  Engine::World world;
  GameConfigs* configs = nullptr;
  float launchesDue = 0;
  float bulletsPerFrame = 0;
  int lane = 0;
  bool ready = false;

  RunLoad() {
    Engine::Random::Seed(7);
    world.Input().SetSource(&input);
    if (!StartGame(world, TRACER_CONTENT_DIR)) return;
    configs = world.Assets().Find<GameConfigs>("GameConfigs");
    auto* nextLevelLoaded = world.Assets().Find<VoidGameEvent>("NextLevelLoaded");
    auto* gameStarted = world.Assets().Find<VoidGameEvent>("GameStarted");
    if (!configs || !nextLevelLoaded || !gameStarted) return;
    // The chain is built when the level is loaded, so its length is set before.
    configs->bulletCount = kChainLength;
    // The flow controller asks for the saved level (Level1) when the main scene starts; it is
    // loaded and announced in the frame after.
    world.Step(kFrame);
    world.Step(kFrame);
    gameStarted->Raise();

    // Each bullet flies the shortest fire range; launching this many a frame keeps the target
    // number in the air.
    const float flightFrames = configs->MinFireRange() / kBulletSpeed / kFrame;
    bulletsPerFrame = flightFrames > 0 ? kBulletsInFlight / flightFrames : 0;
    // Steering back and forth across the road for longer than any measurement runs.
    const Engine::Vector2 middle{270, 480};
    for (int i = 0; i < 400; ++i) {
      input.Drag(0, middle, middle + Engine::Vector2(i % 2 ? -160.0f : 160.0f, 0), 40);
      input.Wait(20);
    }
    ready = Player::Instance() && BulletPooling::Instance();
    if (ready) GrowBulletPool();
  }

  // Flights end a frame early or late now and then, so the number in the air wanders a little
  // above the target. A burst of flights past that up front grows the bullet pool and the tween
  // system's tables to their high-water mark, as a long session would have; they land during the
  // warm-up.
  void GrowBulletPool() {
    BulletPooling* pool = BulletPooling::Instance();
    for (int i = 0; i < kBulletsInFlight + kBulletsInFlight / 4; ++i)
      if (Bullet* bullet =
              pool->Instantiate(Engine::Vector3(0, -10, 0), Engine::Quaternion(1, 0, 0, 0)))
        bullet->Move(1, kBulletSpeed, 0);
  }

  void LaunchBullets() {
    BulletPooling* pool = BulletPooling::Instance();
    const Player* player = Player::Instance();
    if (!pool || !player) return;
    const Engine::Vector3 front = player->GetTransform().Position() + Engine::Vector3(0, 1, 1.5f);
    const Engine::Quaternion straight(1, 0, 0, 0);
    launchesDue += bulletsPerFrame;
    while (launchesDue >= 1) {
      launchesDue -= 1;
      const float x = -3.5f + 7.0f * static_cast<float>(lane) / (kLanes - 1);
      lane = (lane + 1) % kLanes;
      if (Bullet* bullet = pool->Instantiate(front + Engine::Vector3(x, 0, 0), straight))
        bullet->Move(1, kBulletSpeed, 0);
    }
  }

  void Frame() {
    LaunchBullets();
    world.Step(kFrame);
  }

  int BulletsFlying() const {
    int flying = 0;
    if (const BulletPooling* pool = BulletPooling::Instance())
      for (const auto& bullet : pool->pooledItems)
        if (bullet && bullet->GetSceneObject().ActiveInHierarchy()) ++flying;
    return flying;
  }
};

void BM_RunFrame(benchmark::State& state) {
  RunLoad load;
  if (!load.ready) {
    state.SkipWithError("the shipped content did not start a run");
    return;
  }
  // Warm up: the pools have grown to the load and every buffer to its steady size.
  for (int i = 0; i < 600; ++i) load.Frame();

  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    load.Frame();
    meter.End();
  }
  meter.Report(state);
  // The load as it stands after the measured frames.
  state.counters["bullets_in_flight"] = load.BulletsFlying();
  const FollowerContainer* chain = load.world.Assets().Find<FollowerContainer>("FollowerContainer");
  state.counters["chain_blocks"] = chain ? chain->Count() : 0;
}
BENCHMARK(BM_RunFrame)->Apply(Bench::WithWorst)->Unit(benchmark::kMicrosecond);

}  // namespace
