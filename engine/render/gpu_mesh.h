#pragma once
// A mesh uploaded to the GPU once and drawn many times: vertex array, vertex buffer and
// index buffer. Attribute 0 is the position, attribute 1 the normal.

#include <cstdint>

#include "engine/core/procedural_mesh.h"

namespace Engine {

class GpuMesh {
 public:
  GpuMesh() = default;
  // Deletes the buffers; the GL context must still be current.
  ~GpuMesh();
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Copies the mesh to the GPU, replacing what was held. An empty mesh leaves nothing to draw.
  void Upload(const MeshData& mesh);
  // Draws all triangles with the current program; nothing when empty.
  void Draw() const;
  // Binds the vertex array, so per-instance attributes can be pointed at before
  // DrawBoundInstances draws `count` copies of the mesh with the current program.
  void Bind() const;
  void DrawBoundInstances(int count) const;
  bool Empty() const { return indexCount_ == 0; }

 private:
  void Release();
  unsigned int vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int32_t indexCount_ = 0;
};

}  // namespace Engine
