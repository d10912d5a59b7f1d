#pragma once
// Haptics: the route from game code to the device's vibration motor. The engine does not know
// the game's kinds of feedback; a request carries the kind as a plain int that the device sink
// maps onto its own patterns. Like audio there is one device per process, so the sink is
// process-wide rather than owned by a World.

#include <vector>

namespace Engine {

// Receives haptic requests. A desktop build has no motor and keeps the built-in sink, which
// logs each request at debug level (TRACER_RUN_LOG=debug shows them) and drops it.
class HapticsSink {
 public:
  virtual ~HapticsSink() = default;
  virtual void Play(int kind) = 0;
};

// A sink that only remembers what was asked for, oldest first (tests, tools).
class RecordingHapticsSink final : public HapticsSink {
 public:
  void Play(int kind) override { requests.push_back(kind); }
  std::vector<int> requests;
};

class Haptics {
 public:
  // The sink requests go to; never null (the built-in one logs and drops everything).
  static HapticsSink& Sink();
  // Installs `sink` (not owned; it must outlive its installation); nullptr goes back to the
  // built-in sink. Returns the sink installed before, so a scope can put it back.
  static HapticsSink* SetSink(HapticsSink* sink);
};

}  // namespace Engine
