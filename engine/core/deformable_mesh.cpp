/*
 * Bends a tube on the CPU by keeping two copies: Rebuild makes the plain tube, and Deform starts
 * from it every time, so bulges never pile up from frame to frame. The version rises with each
 * rebuild, changed bend or reset on disable.
 */
#include "engine/core/deformable_mesh.h"

#include <algorithm>

namespace Engine {

void DeformableMesh::Awake() { Rebuild(); }

void DeformableMesh::Update() { Deform(); }

void DeformableMesh::OnDisable() {
  if (!bent_) return;
  mesh_.vertices = base_.vertices;
  bent_ = false;
  ++version_;
}

void DeformableMesh::Rebuild() {
  base_ = MakeTube(radius, length, segments, rings);
  mesh_ = base_;
  scratch_.reserve(base_.vertices.size());
  bent_ = false;
  ++version_;
}

bool DeformableMesh::Deform() {
  // A pipe at rest is the plain tube: no copy of its vertices on such a frame.
  const auto bending = [](const Ref<SpherifyDeformer>& ref) {
    const SpherifyDeformer* deformer = ref.Get();
    return deformer && deformer->Bends();
  };
  // A mesh still bent must go on even with no deformer bending: that pass puts the plain tube back
  // and clears bent_.
  if (!bent_ && std::none_of(deformers.begin(), deformers.end(), bending)) return false;
  scratch_.assign(base_.vertices.begin(), base_.vertices.end());
  bool bends = false;
  for (const Ref<SpherifyDeformer>& ref : deformers) {
    if (!bending(ref)) continue;
    if (Spherify(scratch_, ref.Get()->BulgeIn(GetTransform()))) bends = true;
  }
  if (!bends && !bent_) return false;
  const auto same = [](const MeshVertex& a, const MeshVertex& b) {
    return a.position == b.position && a.normal == b.normal;
  };
  if (std::equal(scratch_.begin(), scratch_.end(), mesh_.vertices.begin(), mesh_.vertices.end(),
                 same))
    return false;
  // Swapping leaves the old vertices in scratch_, whose storage the next assign reuses.
  mesh_.vertices.swap(scratch_);
  bent_ = bends;
  ++version_;
  return true;
}

}  // namespace Engine
