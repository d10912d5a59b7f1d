// A shipped level's frames as the bot plays it, through the simulator's own world: the shop, the
// tap that starts the run (its frame reported apart, as tap_frame_us), then the run's frames
// with the finger held down and steering, the UI asked every frame what is under it. The level
// is the argument; each repetition starts a fresh profile on that level, so the bot plays it
// with no upgrades bought. A run lasts a few thousand frames; the measured frames are its first
// kRunFrames.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_report.h"
#include "scratch_profile.h"
#include "engine/core/world.h"
#include "framework/events/void_game_event.h"
#include "game/bot/simulation.h"

namespace {

using namespace GameAssets::Scripts;
using Framework::EventSystem::VoidGameEvent;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRunFrames = 2000;  // the shortest shipped run is about 2 200 frames
constexpr int kFramesToStart = 20 * 60;

void BM_SessionFrame(benchmark::State& state) {
  Bench::ScratchProfile profile("session-bench");
  double tapUs = 0;
  {
    Simulation simulation(profile.ShippedGame(static_cast<int>(state.range(0))));
    if (!simulation.Start()) {
      state.SkipWithError("the shipped content did not start");
      return;
    }
    Engine::World& world = simulation.World();
    auto* started = world.Assets().Find<VoidGameEvent>("GameStarted");
    auto* ended = world.Assets().Find<VoidGameEvent>("GameEnded");
    if (!started || !ended) {
      state.SkipWithError("the content has no GameStarted or GameEnded channel");
      return;
    }
    bool running = false, over = false;
    Engine::Subscription onStart = started->Subscribe([&running] { running = true; });
    Engine::Subscription onEnd = ended->Subscribe([&over] { over = true; });
    // Loading, the shop, then the tap: the frame in which the run starts is the tap's.
    for (int i = 0; i < kFramesToStart && !running; ++i) {
      const auto before = std::chrono::steady_clock::now();
      world.Step(kFrame);
      tapUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before)
                  .count();
    }
    if (!running) {
      state.SkipWithError("the bot did not start a run");
      return;
    }
    Bench::FrameMeter meter;
    for (auto _ : state) {
      meter.Begin();
      world.Step(kFrame);
      meter.End();
    }
    meter.Report(state);
    state.counters["tap_frame_us"] = tapUs;
    state.counters["run_over"] = over ? 1 : 0;
  }
}
BENCHMARK(BM_SessionFrame)
    ->Arg(1)
    ->Arg(12)
    ->Arg(25)
    ->Iterations(kRunFrames)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
