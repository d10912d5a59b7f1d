#pragma once
// FxRenderer: draws the world's live particles and trail ribbons (built by FxBatch) in one
// draw call, blended over the lit scene and under the world labels. Needs a current GL 3.3
// context for Init and Render; the shader body also compiles as GLES 3.0.

#include <cstddef>

#include "engine/fx/fx_batch.h"
#include "engine/math/math.h"
#include "engine/render/shader_program.h"

namespace Engine {

class World;

class FxRenderer {
 public:
  FxRenderer() = default;
  ~FxRenderer();
  FxRenderer(const FxRenderer&) = delete;
  FxRenderer& operator=(const FxRenderer&) = delete;

  // Builds the program and the vertex buffer. Returns false, after the shader has logged why,
  // when it fails; Render then draws nothing.
  bool Init();
  // Draws the effects of `world` for this view into the current framebuffer, testing against
  // the depth the scene left but not writing it. Allocates nothing once the busiest frame so far
  // has been seen.
  void Render(const World& world, const Matrix4& view, const Matrix4& projection);
  // Effects drawn by the last Render (particles, ribbon segments).
  std::size_t LastParticleCount() const { return batch_.ParticleCount(); }
  std::size_t LastRibbonSegmentCount() const { return batch_.RibbonSegmentCount(); }

 private:
  void Release();

  FxBatch batch_;
  ShaderProgram program_;
  int viewProjection_ = -1;
  unsigned int vertexArray_ = 0, vertexBuffer_ = 0;
  std::size_t bufferCapacity_ = 0;  // vertices the GL buffer holds
};

}  // namespace Engine
