/*
 * Adds frame times in seconds one by one, checks the count, median, worst and mean that Summarise
 * works out, and checks the line that prints them in milliseconds.
 */
#include "app/frame_stats.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace TracerRun {
namespace {

TEST(FrameStatsTest, SummaryLeadsWithMedianAndWorst) {
  struct Case {
    std::string name;
    std::vector<double> seconds;
    FrameSummary summary;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // With an even count the median is the mean of the middle two: 1, 2, 3, 4 ms gives 2.5 ms.
  // Skipped readings leave the count as well, so four readings with -1 and NaN among them give 2
  // frames.
  const Case cases[] = {
      {"no frames", {}, {0, 0, 0, 0}},
      {"one frame", {0.016}, {1, 0.016, 0.016, 0.016}},
      {"odd count, one hitch", {0.010, 0.100, 0.012}, {3, 0.012, 0.100, 0.122 / 3}},
      {"even count", {0.004, 0.001, 0.003, 0.002}, {4, 0.0025, 0.004, 0.0025}},
      {"broken clock readings skipped", {0.002, -1, nan, 0.004}, {2, 0.003, 0.004, 0.003}},
  };
  for (const Case& c : cases) {
    FrameStats stats;
    for (double s : c.seconds) stats.Add(s);
    const FrameSummary got = stats.Summarise();
    EXPECT_EQ(got.frames, c.summary.frames) << c.name;
    EXPECT_DOUBLE_EQ(got.median, c.summary.median) << c.name;
    EXPECT_DOUBLE_EQ(got.worst, c.summary.worst) << c.name;
    EXPECT_NEAR(got.mean, c.summary.mean, 1e-12) << c.name;
  }
}

TEST(FrameStatsTest, SummaryLineReadsInMilliseconds) {
  EXPECT_EQ(
      FormatFrameSummary({600, 0.00412, 0.0098, 0.0043}, 182, 13),
      "frames 600, median 4.12 ms, worst 9.80 ms, mean 4.30 ms, draw items 182, draw calls 13");
}

}  // namespace
}  // namespace TracerRun
