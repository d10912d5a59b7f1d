#pragma once
// Writes what was just drawn to a PNG, so a run under Xvfb or in CI can be looked at.

#include <glm/glm.hpp>
#include <string>

namespace Engine {

// Reads `size` pixels from the bottom left of the window's back buffer and writes them to
// `path` as an opaque RGBA PNG, top row first. Call after drawing a frame and before swapping
// it. Returns false, after logging a warning, for an empty or oversized size or a file that
// cannot be written.
bool SaveScreenshot(const std::string& path, glm::ivec2 size);

}  // namespace Engine
