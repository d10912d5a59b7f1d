/*
 * Collects frame times in seconds and sums them up from a sorted copy, so the recording keeps its
 * order; only the formatting turns seconds into milliseconds.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

namespace TracerRun {

void FrameStats::Add(double seconds) {
  if (std::isfinite(seconds) && seconds >= 0) seconds_.push_back(seconds);
}

FrameSummary FrameStats::Summarise() const {
  FrameSummary summary;
  // Without frames the zeros stay, and neither sorted.back() nor the division by n is reached.
  if (seconds_.empty()) return summary;
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  summary.frames = static_cast<int>(n);
  // Times of 1, 2, 3 and 9 give (2 + 3) / 2 = 2.5.
  summary.median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  summary.worst = sorted.back();
  summary.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(n);
  return summary;
}

std::string FormatFrameSummary(const FrameSummary& summary, std::size_t drawItems, int drawCalls) {
  return fmt::format(
      "frames {}, median {:.2f} ms, worst {:.2f} ms, mean {:.2f} ms, draw items {}, draw calls {}",
      summary.frames, summary.median * 1000, summary.worst * 1000, summary.mean * 1000, drawItems,
      drawCalls);
}

}  // namespace TracerRun
