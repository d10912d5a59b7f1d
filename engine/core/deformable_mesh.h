#pragma once
// DeformableMesh: a soft tube drawn in one flat colour whose vertices its spherify deformers
// bend on the CPU. The tube lies along the object's Z, centred on the object, and is cut into
// `rings` bands along its length so a bulge can sit anywhere on it.
//
// While enabled it bends its mesh once a frame (in Update) from the undeformed tube and every
// listed deformer that is active; disabled, it shows the plain tube and its deformers do
// nothing. Each change of the vertices raises Version(), so the renderer uploads the mesh
// again only when it changed; a frame in which nothing moved costs no upload.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/procedural_mesh.h"
#include "engine/core/ref.h"
#include "engine/core/spherify_deformer.h"
#include "engine/math/math.h"

namespace Engine {

class DeformableMesh : public Component {
 public:
  static constexpr const char* kTypeName = "DeformableMesh";
  template <class B>
  static void Reflect(B& b) {
    b.Field("color", &DeformableMesh::color);
    b.Field("radius", &DeformableMesh::radius);
    b.Field("length", &DeformableMesh::length);
    b.Field("segments", &DeformableMesh::segments);
    b.Field("rings", &DeformableMesh::rings);
    b.Field("deformers", &DeformableMesh::deformers);
  }

  // Authored in content. Detail is held to what MakeTube accepts.
  Color color{1, 1, 1, 1};
  float radius = 0.5f;
  float length = 1;
  int segments = 24;
  int rings = 32;
  // The bulges that bend this mesh; empty entries are skipped.
  std::vector<Ref<SpherifyDeformer>> deformers;

  // Builds the tube from the fields.
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Builds the undeformed tube again from the fields (after changing them in code).
  void Rebuild();
  // Bends the mesh from the plain tube by every active deformer now. Returns whether the
  // vertices changed (and Version() rose).
  bool Deform();

  // The mesh as it is to be drawn, in the object's space.
  const MeshData& Mesh() const { return mesh_; }
  // The undeformed tube.
  const MeshData& BaseMesh() const { return base_; }
  // Rises whenever Mesh() changes; 0 before the mesh was first built.
  uint64_t Version() const { return version_; }

 private:
  MeshData base_;
  MeshData mesh_;
  std::vector<MeshVertex> scratch_;  // the next frame's vertices, kept to allocate once
  bool bent_ = false;                // mesh_ differs from base_
  uint64_t version_ = 0;
};

}  // namespace Engine
