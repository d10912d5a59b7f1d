// The start-up cost of the game's sound: every clip of the shipped content synthesised once, as
// the sound device's cache does on the first play of each. The counter gives the seconds of
// sound made per iteration, so the cost per second of sound can be read off.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_sample_cache.h"
#include "engine/core/world.h"
#include "game/game_bootstrap.h"

namespace {

void BM_SynthesiseShippedClips(benchmark::State& state) {
  Engine::World world;
  if (!GameAssets::Scripts::StartGame(world, TRACER_CONTENT_DIR)) {
    state.SkipWithError("the shipped content did not load");
    return;
  }
  const std::vector<Engine::AudioClip*> clips = world.Assets().FindAll<Engine::AudioClip>();
  if (clips.empty()) {
    state.SkipWithError("the shipped content has no clips");
    return;
  }
  int64_t samples = 0;
  for (auto _ : state) {
    Engine::AudioSampleCache cache;  // empty, as at start-up
    for (const Engine::AudioClip* clip : clips) {
      const std::vector<int16_t>& made = cache.Samples(*clip);
      benchmark::DoNotOptimize(made.data());
      samples += static_cast<int64_t>(made.size());
    }
  }
  state.counters["clips"] = static_cast<double>(clips.size());
  state.counters["sound_seconds"] = benchmark::Counter(
      static_cast<double>(samples) / Engine::kClipSampleRate, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SynthesiseShippedClips)->Unit(benchmark::kMicrosecond);

}  // namespace
