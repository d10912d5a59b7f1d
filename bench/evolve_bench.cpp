// The frame in which the gun evolves during a run: the dropped gun's tween ends, the evolve
// effect and sound start and the next model comes into the hand. The bot plays the first shipped
// level from a fresh profile; once the run has started, each iteration raises the evolve index
// by one rung and times the single frame in which the model in hand changes. A repetition walks
// the gun list from the first model to the last, so it has one iteration per later model.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "alloc_counter.h"
#include "bench_report.h"
#include "scratch_profile.h"
#include "engine/core/world.h"
#include "framework/events/void_game_event.h"
#include "game/bot/simulation.h"
#include "game/game_configs.h"
#include "game/gun.h"
#include "game/player.h"

namespace {

using namespace GameAssets::Scripts;
using Framework::EventSystem::VoidGameEvent;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesToStart = 20 * 60;
constexpr int kSwapFrames = 120;  // drop and hold take 30 frames at the shipped timings
constexpr int kModels = 6;        // the shipped gun list

void BM_EvolveFrame(benchmark::State& state) {
  Bench::ScratchProfile profile("evolve-bench");
  Simulation simulation(profile.ShippedGame(1));
  if (!simulation.Start()) {
    state.SkipWithError("the shipped content did not start");
    return;
  }
  Engine::World& world = simulation.World();
  auto* started = world.Assets().Find<VoidGameEvent>("GameStarted");
  if (!started) {
    state.SkipWithError("the content has no GameStarted channel");
    return;
  }
  bool running = false;
  Engine::Subscription onStart = started->Subscribe([&running] { running = true; });
  for (int i = 0; i < kFramesToStart && !running; ++i) world.Step(kFrame);
  Player* player = Player::Instance();
  if (!running || !player || !player->Gun()) {
    state.SkipWithError("the bot did not start a run with a gun in hand");
    return;
  }
  double worstUs = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const Gun* old = player->Gun();
    player->CheckGun(player->GunIndex() + 1, player->GunLevel());
    double frameUs = 0;
    for (int i = 0; i < kSwapFrames && player->Gun() == old; ++i) {
      const uint64_t allocsBefore = Bench::AllocationCount();
      const auto before = std::chrono::steady_clock::now();
      world.Step(kFrame);
      frameUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before)
                    .count();
      if (player->Gun() != old) allocations += Bench::AllocationCount() - allocsBefore;
    }
    if (player->Gun() == old) {
      state.SkipWithError("the gun did not evolve");
      return;
    }
    state.SetIterationTime(frameUs * 1e-6);
    worstUs = std::max(worstUs, frameUs);
    // The new gun is raised before the next rung.
    for (int i = 0; i < kSwapFrames && !player->IsGunEquipped(); ++i) world.Step(kFrame);
  }
  state.counters["worst_frame_us"] = worstUs;
  state.counters["allocs_per_evolve"] =
      static_cast<double>(allocations) /
      static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_EvolveFrame)
    ->Iterations(kModels - 1)
    ->UseManualTime()
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
