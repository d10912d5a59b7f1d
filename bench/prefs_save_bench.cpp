// The end-of-frame save of a game in play, as the frame pays for it: a frame in which the store
// is dirty and its save is due (once a second in play; here every frame), with the keys of a
// played game in a data directory on the real disk. Written at once, the frame waits for the
// temporary file's and the directory's syncs; with the writer thread it only turns the values
// into the file's text and hands it over.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench_report.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"

namespace {
using namespace Engine;

void BM_DueSaveInAFrame(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  TestSupport::ScopedTempDirectory dir;
  auto backend = std::make_unique<FilePreferencesBackend>(dir.Path());
  FilePreferencesBackend& file = *backend;
  if (background) file.StartBackgroundWriter();
  PreferencesStore store(std::move(backend));
  // About what a few levels of play leave: progress, wallet, upgrades, switches.
  for (int i = 0; i < 24; ++i) store.SetInt("upgradeLevelOfTheItem" + std::to_string(i), i);
  for (int i = 0; i < 8; ++i) store.SetFloat("bestTimeOfLevel" + std::to_string(i), 12.5f * i);
  store.SetString("chosenGunSkin", "a skin with a long name");

  auto now = std::chrono::steady_clock::now();
  int32_t frame = 0;
  const auto save = [&] {
    store.SetInt("coins", ++frame);
    now += std::chrono::seconds(1);
    store.FlushIfDue(now);
  };
  for (int i = 0; i < 4; ++i) {
    save();
    file.CheckBackgroundSave(true);
  }

  Bench::FrameMeter meter;
  for (auto _ : state) {
    meter.Begin();
    save();
    meter.End();
  }
  file.CheckBackgroundSave(true);
  meter.Report(state);
}
BENCHMARK(BM_DueSaveInAFrame)
    ->ArgName("writer_thread")
    ->Arg(0)
    ->Arg(1)
    ->Apply(Bench::WithWorst)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
