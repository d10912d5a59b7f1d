/*
 * Supplies the main of a benchmark program and the figures its cases add. A FrameMeter gathers
 * over Begin and End pairs, and Report only reads the totals, so it belongs after the measuring
 * loop.
 */
#include "bench_report.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "alloc_counter.h"

namespace Bench {

double Worst(const std::vector<double>& values) {
  // On an empty list max_element returns end(), which must not be dereferenced.
  return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void WithWorst(benchmark::internal::Benchmark* b) { b->ComputeStatistics("max", Worst); }

void FrameMeter::Begin() {
  // The counter is read before the clock here and after it in End, which keeps both reads out of
  // the timed span.
  allocationsAtStart_ = AllocationCount();
  start_ = std::chrono::steady_clock::now();
}

void FrameMeter::End() {
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start_;
  allocations_ += AllocationCount() - allocationsAtStart_;
  worstNs_ = std::max(worstNs_, took.count());
  ++frames_;
}

void FrameMeter::Report(benchmark::State& state, double items, const char* itemName) const {
  // At least 1, so a meter with no frames reports zero rather than dividing by zero.
  const double frames = static_cast<double>(std::max<int64_t>(frames_, 1));
  state.counters["worst_frame_us"] = worstNs_ / 1000.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / frames;
  if (items > 0 && itemName) {
    state.counters[std::string("worst_frame_ns_per_") + itemName] = worstNs_ / items;
  }
}

}  // namespace Bench

namespace {
bool HasFlag(int argc, char** argv, const char* flag) {
  // Compares only the flag's length, so "--benchmark_repetitions=10" counts as given. Index 0, the
  // program's name, is skipped.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
  return false;
}
}  // namespace

// Google Benchmark's main, with five repetitions and only their aggregates by default: a single
// run on a shared machine says little, its median and worst say more.
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  // Aggregates alone are the default only alongside the default repetitions; a caller who sets the
  // repetitions gets no added flags.
  if (!HasFlag(argc, argv, "--benchmark_repetitions")) {
    args.push_back(repetitions);
    if (!HasFlag(argc, argv, "--benchmark_report_aggregates_only") &&
        !HasFlag(argc, argv, "--benchmark_display_aggregates_only"))
      args.push_back(aggregatesOnly);
  }
  // Counted before the closing null is added, as argc leaves out argv's.
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  // Initialize has taken out the flags it knows, so whatever remains is a mistake and ends the
  // run.
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
