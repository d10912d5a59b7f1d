#pragma once
// FramePolicy: how fast the frame loop runs and whether the screen may sleep. Game code sets it
// on the world (the flow controller does at boot); the window loop in app/main.cpp reads it
// every frame and applies what changed. Headless worlds keep it and ignore it, so tests see what
// the game asked for.

namespace Engine {

struct FramePolicy {
  // Frames per second the loop waits for; 0 or less runs as fast as the swap allows.
  int targetFrameRate = -1;
  // Display refreshes each swap waits for; 0 swaps at once (the target frame rate then paces).
  int vSyncCount = 1;
  // Keep the screen from dimming or locking while the game runs.
  bool neverSleep = false;

  friend bool operator==(const FramePolicy&, const FramePolicy&) = default;
};

}  // namespace Engine
