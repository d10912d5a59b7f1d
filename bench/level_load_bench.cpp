// A level change on the shipped content, as the player waits for it after pressing the next
// level button: the main scene is loaded afresh (every loaded scene replaced) and the level
// scene is loaded on top of it, set up by its level root and announced. Each iteration is the
// press and the two frames up to the announcement: the first builds and starts the main scene,
// the second loads the level. The preferences live in memory here, so the durable write of a
// real press (about half a millisecond) is not in the number.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "alloc_counter.h"
#include "bench_report.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "engine/streams/subscription.h"
#include "framework/events/void_game_event.h"
#include "game/game_bootstrap.h"
#include "game/level/level_loader.h"

namespace {

using namespace GameAssets::Scripts;

constexpr float kFrame = 1.0f / 60.0f;

void BM_LevelLoad(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Engine::Random::Seed(7);
  Engine::FakeInputSource input;
  Engine::World world;
  world.Input().SetSource(&input);
  if (!StartGame(world, TRACER_CONTENT_DIR)) {
    state.SkipWithError("the shipped content did not load");
    return;
  }
  if (world.Scenes().BuildIndexOf("Level" + std::to_string(level)) < 0) {
    state.SkipWithError("the build has no such level");
    return;
  }
  world.Prefs().SetInt("level", level - 1);
  auto* loader = world.Assets().Find<Framework::Utilities::LevelLoader>("LevelLoader");
  auto* announced = world.Assets().Find<Framework::EventSystem::VoidGameEvent>("NextLevelLoaded");
  if (!loader || !announced) {
    state.SkipWithError("the content has no level loader or next-level-loaded channel");
    return;
  }
  int announcements = 0;
  Engine::Subscription counting = announced->Subscribe([&announcements] { ++announcements; });
  // Boot, and a few changes so that every pool and table has grown to its level-change size.
  for (int i = 0; i < 4; ++i) {
    world.RunFrames(3, kFrame);
    loader->RestartLevel();
  }
  world.RunFrames(3, kFrame);

  uint64_t allocations = 0;
  int64_t changes = 0;
  int missed = 0;
  for (auto _ : state) {
    const int before = announcements;
    const uint64_t allocationsBefore = Bench::AllocationCount();
    loader->RestartLevel();
    world.Step(kFrame);
    world.Step(kFrame);
    allocations += Bench::AllocationCount() - allocationsBefore;
    if (announcements != before + 1) ++missed;
    ++changes;
    state.PauseTiming();
    world.Step(kFrame);  // the level's first frame of play, not part of the wait
    state.ResumeTiming();
  }
  if (missed > 0) state.SkipWithError("a level change was not announced two frames after it");
  const double n = static_cast<double>(changes > 0 ? changes : 1);
  state.counters["allocs_per_change"] = benchmark::Counter(static_cast<double>(allocations) / n);
  state.counters["objects"] = static_cast<double>(world.Objects().size());
}
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(2)->Apply(Bench::WithWorst)->Unit(benchmark::kMillisecond);

}  // namespace
