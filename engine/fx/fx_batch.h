#pragma once
// FxBatch: the live particles and trails of a world as one list of camera-facing triangles, so
// the windowed build draws every effect with one upload and one draw call. Kept apart from the
// GL code so that what would be drawn can be checked without a display.
//
// Vertices are rebuilt by each Build into storage that keeps its capacity, so a steady frame
// allocates nothing once the busiest frame so far has been seen.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace Engine {

class World;

// How the fragment shader shades a vertex's quad.
enum class FxLook : int { Glow = 0, Chip = 1, Ribbon = 2 };

struct FxVertex {
  Vector3 position{0};  // world
  // Where in its quad the vertex lies: -1..1 across both sides of a particle, -1..1 across the
  // width of a ribbon (y unused there).
  Vector2 corner{0};
  Vector4 color{1};
  float look = 0;  // an FxLook
};

class FxBatch {
 public:
  // Collects the effects of `world` that are live, seen from a camera whose world-to-camera
  // matrix is `view`.
  void Build(const World& world, const Matrix4& view);

  std::span<const FxVertex> Vertices() const { return vertices_; }
  std::size_t ParticleCount() const { return particles_; }
  // Quads of ribbon drawn, one per stretch between two trail points.
  std::size_t RibbonSegmentCount() const { return segments_; }

 private:
  std::vector<FxVertex> vertices_;
  std::size_t particles_ = 0;
  std::size_t segments_ = 0;
};

}  // namespace Engine
