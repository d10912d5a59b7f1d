#pragma once
// SceneRenderer: turns the world's active MeshRenderers and its main camera into one Render
// call of the Renderer, then draws the world labels in the same 3D view and the screen UI over
// it all. Keeps its draw list between frames so a frame allocates nothing.
//
// The sky is the material asset named "SkyMaterial" (the zones write it; see sky_look.h); the
// camera's background colour tints it while the material has no tint. A MeshRenderer whose
// material has a "_Scale" is tiled (the ground).
//
// DeformableMeshes have meshes of their own: each one is uploaded when first seen and again
// only when its Version() changed, and its GPU copy is released once the mesh is gone.

#include <string>
#include <vector>

#include "engine/core/material.h"
#include "engine/core/ref.h"
#include "engine/fx/gl/fx_renderer.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_uploads.h"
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
  bool Init(const std::string& fontPath = TextRenderer::DefaultFontPath());
  // Draws what the main camera sees into a viewport of the given size. Without a camera the
  // frame is cleared to the default sky colour.
  void Render(const World& world, glm::ivec2 viewport);
  size_t LastItemCount() const { return items_.size(); }
  // GL draw calls of the last frame: the world's batches in both passes, the sky, the labels
  // and the screen UI.
  int LastDrawCalls() const { return drawCalls_; }

 private:
  Renderer renderer_;
  TextRenderer text_;
  FxRenderer fx_;  // particles and trails, over the scene and under its labels
  UiRenderer ui_{text_};

  std::vector<DrawItem> items_;
  MeshUploads<GpuMesh> uploaded_;
  Ref<Material> sky_;  // the world's "SkyMaterial"; empty until found
  int drawCalls_ = 0;
};

}  // namespace Engine
