#pragma once
// SceneRenderer: turns the world's active MeshRenderers and its main camera into one Render
// call of the Renderer, then draws the world labels in the same 3D view and the screen UI over
// it all. Keeps its draw list between frames so a frame allocates nothing.
//
// DeformableMeshes have meshes of their own: each one is uploaded when first seen and again
// only when its Version() changed, and its GPU copy is released once the mesh is gone.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/fx/gl/fx_renderer.h"
#include "engine/render/gpu_mesh.h"

#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/ui_renderer.h"

namespace Engine {

class World;

class SceneRenderer {
 public:
  // The world shader decides the result; missing fonts or a failed UI shader only cost texts or
  // UI, and are logged by their renderers. A font other than the shipped one serves bold texts
  // too.
  bool Init(const std::string& fontPath = TextRenderer::DefaultFontPath()) {
    const bool ok = renderer_.Init();
    text_.Init(fontPath, fontPath == TextRenderer::DefaultFontPath()
                             ? TextRenderer::DefaultBoldFontPath()
                             : fontPath);
    ui_.Init();
    fx_.Init();
    return ok;
  }
  // Draws what the main camera sees into a viewport of the given size. Without a camera the
  // frame is cleared to the default sky colour.
  void Render(const World& world, glm::ivec2 viewport);
  size_t LastItemCount() const { return items_.size(); }

 private:
  Renderer renderer_;
  TextRenderer text_;
  FxRenderer fx_;  // particles and trails, over the scene and under its labels
  UiRenderer ui_{text_};
  struct UploadedMesh {
    ObjectId owner;        // the DeformableMesh
    uint64_t version = 0;  // its Version() when uploaded
    GpuMesh gpu;
    bool seen = false;  // drawn this frame
  };
  // The GPU copy of `mesh`, uploaded again when it changed.
  const GpuMesh& Uploaded(const class DeformableMesh& mesh);

  std::vector<DrawItem> items_;
  std::list<UploadedMesh> uploaded_;  // a list: draw items point into it while it grows
};

}  // namespace Engine
