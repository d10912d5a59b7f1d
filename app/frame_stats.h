#pragma once
// FrameStats: the frame times of a session, for --fps. A mean hides the hitches a player feels,
// so the summary leads with the median and the worst frame.

#include <cstddef>
#include <string>
#include <vector>

namespace TracerRun {

struct FrameSummary {
  int frames = 0;
  double median = 0;  // seconds; the mean of the two middle frames for an even count
  double worst = 0;
  double mean = 0;
};

class FrameStats {
 public:
  // Room for several minutes of frames before the list grows.
  FrameStats() { seconds_.reserve(1 << 15); }
  // One frame's time; a negative or non-finite time (a clock going back) is not a frame.
  void Add(double seconds);
  FrameSummary Summarise() const;

 private:
  std::vector<double> seconds_;
};

// "frames 600, median 4.12 ms, worst 9.80 ms, mean 4.30 ms, draw items 182, draw calls 13"
// (the last frame's items and GL draw calls)
std::string FormatFrameSummary(const FrameSummary& summary, std::size_t drawItems, int drawCalls);

}  // namespace TracerRun
