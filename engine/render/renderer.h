#pragma once
// Draws the world: lit, fogged, solid-coloured boxes, spheres and cylinders (and meshes of
// their own) from a list of draw items, under a gradient sky, with the sun's shadows.
//
// The items are grouped into instanced batches (see DrawBatches), one draw call per mesh, so
// a frame's cost hangs on the number of distinct meshes, not of items. Each frame runs two
// passes over the batches: the lit colour pass, then the shadow casters flattened along the
// sun's rays onto the ground plane, darkening what is under them (planar shadows: a software
// GPU pays only for the shadowed pixels, where a shadow map costs a lookup on every pixel);
// the sky is painted last, only where no geometry was drawn.
//
// Triangles are wound clockwise seen from outside (see procedural_mesh.h), so the renderer
// sets clockwise as the front face and culls back faces.

#include <array>
#include <memory>
#include <glm/glm.hpp>
#include <span>

#include "engine/core/procedural_mesh.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/shader_program.h"
#include "engine/render/sky_look.h"

namespace Engine {

// What the camera sees and how the scene is lit, for one Render call.
struct RenderView {
  glm::mat4 view{1.0f};                             // world to camera, e.g. MakeViewMatrix
  glm::mat4 projection{1.0f};                       // camera to clip, e.g. MakePerspective
  glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};  // also the colour fog fades to
  // The way the light travels, any length: from high over the camera's left shoulder, so the
  // faces the camera sees are lit and the shadows fall ahead of things, to the right.
  glm::vec3 lightDirection{0.3f, -0.8f, 0.6f};
  glm::ivec2 viewport{0};  // framebuffer pixels; nothing drawn if empty
  float ambient = 0.5f;    // share of light a face gets when it faces away from the sun
  float fogStart = 40.0f;  // distance from the camera where fog begins
  float fogEnd = 160.0f;   // distance where only fog is seen; no fog unless beyond fogStart
  // The sky behind everything; without it the clear colour shows there.
  bool drawSky = false;
  SkyLook sky;
  bool shadows = true;                        // the sun's shadows on the ground
  float shadowPlaneHeight = 0.03f;            // just above the road and its painted lines
  glm::vec3 shadowShade{0.56f, 0.6f, 0.72f};  // what a shadow multiplies the ground by
};

// One shape to draw. The shape's mesh fills the unit cube, so the model's scale is its size.
struct DrawItem {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};  // linear RGB; alpha is written but everything draws opaque
  MeshShape shape = MeshShape::Box;
  // A mesh of its own (a deformed one) drawn instead of the shape; it must outlive the call.
  const GpuMesh* mesh = nullptr;
  // Above 0: the top is tiled in a checker of squares this many world units wide (the ground).
  float tileSize = 0.0f;
};

class DrawBatches;

class Renderer {
 public:
  Renderer();
  // Releases GL objects; destroy the renderer before the window that owns the context.
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the programs and uploads the meshes; needs a current GL 3.3 context. Returns false,
  // after logging why, when the world shader fails; Render then only clears the screen. A
  // failed sky or shadow shader leaves only that out, after logging. Shadows overlap cleanly
  // where the framebuffer has a stencil buffer; without one, overlaps come out darker.
  bool Init();
  bool Ready() const { return program_.Valid(); }

  // Clears to view.clearColor and draws the items into the current framebuffer. Items whose
  // model matrix squashes them flat to nothing are skipped. Allocates nothing once its
  // buffers have grown to the frame's size.
  void Render(const RenderView& view, std::span<const DrawItem> items);
  // GL draw calls the last Render made, shadow pass and sky included.
  int LastDrawCalls() const { return drawCalls_; }

 private:
  struct Uniforms {
    int view = -1, projection = -1, toLight = -1, ambient = -1, fogColor = -1, fog = -1;
  };
  struct ShadowUniforms {
    int view = -1, projection = -1, light = -1, plane = -1, shade = -1, fog = -1;
  };
  void UploadInstances();
  // Draws every batch with the program in use, one instanced call each; only the shadow
  // casters of each for the shadow pass.
  void DrawBatchList(bool castersOnly);

  ShaderProgram program_;
  ShaderProgram shadowProgram_;
  ShaderProgram skyProgram_;
  Uniforms uniforms_;
  ShadowUniforms shadowUniforms_;
  int skyCorners_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyRotation_ = -1;
  std::array<GpuMesh, kMeshShapeCount> meshes_;
  std::array<GpuMesh, kMeshShapeCount> shadowMeshes_;  // the same shapes in less detail
  std::unique_ptr<DrawBatches> batches_;
  unsigned int instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;        // instances the GL buffer holds
  unsigned int emptyVertexArray_ = 0;  // the sky's triangle comes from gl_VertexID alone
  int drawCalls_ = 0;
};

}  // namespace Engine
