#pragma once
// What every benchmark reports besides Google Benchmark's mean time: the median and the worst of
// its repetitions (the programs run five repetitions unless told otherwise, and add a "max"
// aggregate to each case with WithWorst), and, from a FrameMeter, the worst single frame of a
// run and the heap allocations per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace Bench {

// The largest value: the "max" aggregate over a case's repetitions.
double Worst(const std::vector<double>& values);

// Adds the worst repetition to the aggregates of a case (mean, median and spread come with the
// repetitions): BENCHMARK(Case)->Arg(1)->Apply(Bench::WithWorst).
void WithWorst(benchmark::internal::Benchmark* b);

// Times the frames of a measuring loop one by one.
//   Bench::FrameMeter meter;
//   for (auto _ : state) { meter.Begin(); Frame(); meter.End(); }
//   meter.Report(state);
class FrameMeter {
 public:
  void Begin();
  void End();
  // Sets "worst_frame_us" and "allocs_per_frame"; with items > 0 also "worst_frame_ns_per_<name>",
  // the worst frame divided by the items it handled.
  void Report(benchmark::State& state, double items = 0, const char* itemName = nullptr) const;

  int64_t Frames() const { return frames_; }
  uint64_t Allocations() const { return allocations_; }

 private:
  std::chrono::steady_clock::time_point start_;
  uint64_t allocationsAtStart_ = 0;
  uint64_t allocations_ = 0;
  int64_t frames_ = 0;
  double worstNs_ = 0;
};

}  // namespace Bench
