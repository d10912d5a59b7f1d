#include "engine/render/scene_renderer.h"

#include <epoxy/gl.h>

#include "engine/core/camera.h"
#include "engine/core/deformable_mesh.h"
#include "engine/core/material.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/shared_asset.h"
#include "engine/core/world.h"
#include "engine/render/camera_matrices.h"

namespace Engine {

bool SceneRenderer::Init(const std::string& fontPath) {
  const bool ok = renderer_.Init();
  text_.Init(fontPath, fontPath == TextRenderer::DefaultFontPath()
                           ? TextRenderer::DefaultBoldFontPath()
                           : fontPath);
  ui_.Init();
  fx_.Init();
  // Every shader the game draws with is built by now. A driver that compiles GLSL itself keeps
  // its compiler's tables (all the built-in functions) for the next compile, several megabytes
  // that would otherwise stay for the whole run; a later compile just builds them again.
  glReleaseShaderCompiler();
  return ok;
}

void SceneRenderer::Render(const World& world, glm::ivec2 viewport) {
  items_.clear();
  uploaded_.BeginFrame();
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& c : object->Components()) {
      if (const auto* deformable = dynamic_cast<const DeformableMesh*>(c.get())) {
        const Color color = deformable->color;
        const GpuMesh& gpu =
            uploaded_.Get(deformable->Id(), deformable->Version(), deformable->Mesh());
        items_.push_back(DrawItem{object->GetTransform().LocalToWorldMatrix(),
                                  glm::vec4(color.r, color.g, color.b, color.a), MeshShape::Box,
                                  &gpu});
        continue;
      }
      const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
      if (!mesh || !mesh->Enabled()) continue;
      const Matrix4 local = TRS(mesh->offset, Quaternion(1, 0, 0, 0), mesh->size);
      const Color color = mesh->DrawColor();
      items_.push_back(DrawItem{object->GetTransform().LocalToWorldMatrix() * local,
                                glm::vec4(color.r, color.g, color.b, color.a), mesh->shape, nullptr,
                                GroundTileSize(mesh->material)});
    }
  }
  RenderView view;
  view.viewport = viewport;
  const float aspect =
      viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
  if (const Camera* cam = Camera::Main(world)) {
    const Transform& t = cam->GetTransform();
    view.view = MakeViewMatrix(t.Position(), t.Rotation());
    view.projection = MakePerspective(cam->fieldOfView, aspect, cam->nearClip, cam->farClip);
    // Looked up by name once; the zones change the material's values, not the material.
    if (!sky_) sky_ = world.Assets().Find<Material>("SkyMaterial");
    view.sky = MakeSkyLook(sky_.Get(), cam->backgroundColor);
    view.drawSky = true;
    // The fog fades into the sky's horizon, so the far road melts into it.
    view.clearColor = glm::vec4(view.sky.horizon, 1.0f);
  } else {
    view.view = MakeViewMatrix(Vector3(0, 5, -10), Euler(20, 0, 0));
    view.projection = MakePerspective(60, aspect, 0.3f, 1000);
  }
  renderer_.Render(view, items_);
  uploaded_.EndFrame();
  drawCalls_ = renderer_.LastDrawCalls();
  fx_.Render(world, view.view, view.projection);
  // The effects go out in one call when there are any.
  if (fx_.LastParticleCount() + fx_.LastRibbonSegmentCount() > 0) ++drawCalls_;
  drawCalls_ += text_.RenderWorldTexts(world, view.view, view.projection);
  drawCalls_ += ui_.RenderScreenUi(world, viewport);
}

}  // namespace Engine
