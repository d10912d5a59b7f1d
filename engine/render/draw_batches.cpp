#include "engine/render/draw_batches.h"

#include <cmath>
#include <limits>

namespace Engine {

bool CastsShadow(const DrawItem& item) {
  if (item.tileSize > 0.0f) return false;
  // The shapes fill the unit cube around their centre, so the world height of the box they
  // fill is the sum of how far each of its axes reaches up or down.
  const float height =
      std::fabs(item.model[0][1]) + std::fabs(item.model[1][1]) + std::fabs(item.model[2][1]);
  return height > kFlatHeight;
}

void DrawBatches::Build(std::span<const DrawItem> items) {
  constexpr uint32_t kSkipped = std::numeric_limits<uint32_t>::max();
  batches_.clear();
  batchOf_.clear();
  casts_.clear();
  // Count each batch's items first, so the instances can be laid out batch by batch in one pass.
  for (const DrawItem& item : items) {
    const float det = glm::determinant(glm::mat3(item.model));
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) {
      batchOf_.push_back(kSkipped);
      casts_.push_back(false);
      continue;
    }
    const bool mirrored = det < 0.0f;
    // A frame has a few distinct meshes (three shapes, each pipe), so a linear search is cheap.
    uint32_t found = 0;
    while (found < batches_.size()) {
      const DrawBatch& b = batches_[found];
      if (b.mesh == item.mesh && (item.mesh || b.shape == item.shape) && b.mirrored == mirrored)
        break;
      ++found;
    }
    if (found == batches_.size())
      batches_.push_back(DrawBatch{item.shape, item.mesh, mirrored, 0, 0, 0});
    const bool casts = CastsShadow(item);
    ++batches_[found].count;
    if (casts) ++batches_[found].casters;
    batchOf_.push_back(found);
    casts_.push_back(casts);
  }
  // Where each batch's next caster and next other instance go.
  cursors_.clear();
  uint32_t next = 0;
  for (DrawBatch& b : batches_) {
    b.first = next;
    cursors_.push_back({next, next + b.casters});
    next += b.count;
  }
  instances_.resize(next);
  for (size_t i = 0; i < items.size(); ++i) {
    if (batchOf_[i] == kSkipped) continue;
    glm::uvec2& cursor = cursors_[batchOf_[i]];
    const DrawItem& item = items[i];
    DrawInstance& out = instances_[casts_[i] ? cursor.x++ : cursor.y++];
    out.model = item.model;
    out.color = item.color;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    for (int c = 0; c < 3; ++c) out.normal[c] = glm::vec4(normalMatrix[c], 0.0f);
    out.normal[0].w = item.tileSize;
  }
}

}  // namespace Engine
