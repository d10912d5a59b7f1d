/*
 * Copies a triangle mesh into GL buffers and draws it by index, either once or as many instances.
 * Upload fills the buffers and records the attribute layout in the vertex array, so a draw needs
 * only that array bound. The index count doubles as the emptiness flag: it is set last in Upload,
 * and both draw methods return early while it is zero.
 */
#include "engine/render/gpu_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <limits>
#include <utility>

namespace Engine {

static_assert(sizeof(MeshVertex) == 6 * sizeof(float), "vertices are uploaded as packed floats");

GpuMesh::~GpuMesh() { Release(); }

// Leaves zero names in the source, so its destructor deletes nothing and each GL object keeps one
// owner.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vertexArray_(std::exchange(other.vertexArray_, 0u)),
      vertexBuffer_(std::exchange(other.vertexBuffer_, 0u)),
      indexBuffer_(std::exchange(other.indexBuffer_, 0u)),
      indexCount_(std::exchange(other.indexCount_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  // Without this test, a self-move would delete the very buffers it is meant to keep.
  if (this != &other) {
    Release();
    vertexArray_ = std::exchange(other.vertexArray_, 0u);
    vertexBuffer_ = std::exchange(other.vertexBuffer_, 0u);
    indexBuffer_ = std::exchange(other.indexBuffer_, 0u);
    indexCount_ = std::exchange(other.indexCount_, 0);
  }
  return *this;
}

void GpuMesh::Upload(const MeshData& mesh) {
  // Released before the checks, so a rejected mesh also drops the old one.
  Release();
  // GL takes the index count as a signed 32-bit integer, as indexCount_ stores it.
  constexpr size_t kMaxIndices = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  if (mesh.vertices.empty() || mesh.indices.empty() || mesh.indices.size() > kMaxIndices) return;
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers the index buffer bound while it is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // Unbound so that a later index buffer binding cannot alter this vertex array.
  glBindVertexArray(0);
  indexCount_ = static_cast<int32_t>(mesh.indices.size());
}

void GpuMesh::Draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vertexArray_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::Bind() const { glBindVertexArray(vertexArray_); }

// Relies on Bind having been called, since it binds no vertex array itself.
void GpuMesh::DrawBoundInstances(int count) const {
  if (indexCount_ == 0 || count <= 0) return;
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

void GpuMesh::Release() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  // Zeroed names make a second Release do nothing.
  vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
  indexCount_ = 0;
}

}  // namespace Engine
