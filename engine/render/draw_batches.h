#pragma once
// DrawBatches: sorts a frame's draw items into instanced batches, one per mesh and winding, so
// that hundreds of bricks, bullets and blocks cost a handful of draw calls. Only the CPU side:
// the instances are laid out ready to copy into one GL buffer, and each batch names its run of
// instances and the mesh to draw them with. Needs no GL context.

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace Engine {

// One item as the instanced shaders read it: the model matrix, the colour, and the normal
// matrix's three columns with the ground's tile size in the first column's w.
struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 normal[3]{};
};
static_assert(sizeof(DrawInstance) == 32 * sizeof(float),
              "instances are uploaded as packed floats");

// A run of instances drawn with one mesh in one call. The shadow casters come first, so the
// shadow pass draws the first `casters` instances and the colour pass all of them.
struct DrawBatch {
  MeshShape shape = MeshShape::Box;  // the shape's mesh, unless `mesh` is set
  const GpuMesh* mesh = nullptr;     // a mesh of its own (a deformed one)
  bool mirrored = false;             // its triangles turn the other way round
  uint32_t first = 0;                // index of the batch's first instance
  uint32_t count = 0;
  uint32_t casters = 0;
};

// Whether an item throws a shadow: not the tiled ground, nor anything lying flat (no taller
// than kFlatHeight: the road, its lines, kerbs), whose shadow would only fall under itself or
// darken the whole floor.
inline constexpr float kFlatHeight = 0.25f;
bool CastsShadow(const DrawItem& item);

class DrawBatches {
 public:
  // Groups `items`: batches come in the order their first item appears; inside a batch the
  // casters keep their order, then the rest keep theirs. Items squashed flat to nothing (or with
  // broken matrices) are left out. Allocates nothing once its buffers have grown to the frame's
  // size.
  void Build(std::span<const DrawItem> items);

  std::span<const DrawBatch> Batches() const { return batches_; }
  std::span<const DrawInstance> Instances() const { return instances_; }

 private:
  std::vector<DrawBatch> batches_;
  std::vector<DrawInstance> instances_;
  std::vector<uint32_t> batchOf_;    // per item, its batch; UINT32_MAX for a skipped one
  std::vector<bool> casts_;          // per item, whether it casts a shadow
  std::vector<glm::uvec2> cursors_;  // per batch, where its next caster and next other go
};

}  // namespace Engine
