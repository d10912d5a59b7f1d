#pragma once
// Draws the world: lit, fogged, solid-coloured boxes, spheres and cylinders from a list of
// draw items, one GL program and three meshes made once at Init.
//
// Triangles are wound clockwise seen from outside (see procedural_mesh.h), so the renderer
// sets clockwise as the front face and culls back faces.

#include <array>
#include <glm/glm.hpp>
#include <span>

#include "engine/core/procedural_mesh.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/shader_program.h"

namespace Engine {

// What the camera sees and how the scene is lit, for one Render call.
struct RenderView {
  glm::mat4 view{1.0f};                             // world to camera, e.g. MakeViewMatrix
  glm::mat4 projection{1.0f};                       // camera to clip, e.g. MakePerspective
  glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};  // also the colour fog fades to
  glm::vec3 lightDirection{0.3f, -1.0f, 0.4f};      // the way the light travels; any length
  glm::ivec2 viewport{0};                           // framebuffer pixels; nothing drawn if empty
  float ambient = 0.35f;   // share of light a face gets when it faces away from the sun
  float fogStart = 40.0f;  // distance from the camera where fog begins
  float fogEnd = 160.0f;   // distance where only fog is seen; no fog unless beyond fogStart
};

// One shape to draw. The shape's mesh fills the unit cube, so the model's scale is its size.
struct DrawItem {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};  // linear RGB; alpha is written but everything draws opaque
  MeshShape shape = MeshShape::Box;
  // A mesh of its own (a deformed one) drawn instead of the shape; it must outlive the call.
  const GpuMesh* mesh = nullptr;
};

class Renderer {
 public:
  Renderer() = default;
  // Releases GL objects; destroy the renderer before the window that owns the context.
  ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the program and uploads the meshes; needs a current GL 3.3 context. Returns false,
  // after logging why, when the shader fails; Render then only clears the screen.
  bool Init();
  bool Ready() const { return program_.Valid(); }

  // Clears to view.clearColor and draws the items in order into the current framebuffer.
  // Items whose model matrix squashes them flat to nothing are skipped. Allocates nothing.
  void Render(const RenderView& view, std::span<const DrawItem> items);

 private:
  struct Uniforms {
    int model = -1, normalMatrix = -1, view = -1, projection = -1, color = -1;
    int toLight = -1, ambient = -1, fogColor = -1, fog = -1;
  };
  ShaderProgram program_;
  Uniforms uniforms_;
  std::array<GpuMesh, kMeshShapeCount> meshes_;
};

}  // namespace Engine
