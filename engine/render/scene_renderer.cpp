#include "engine/render/scene_renderer.h"

#include "engine/core/camera.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/world.h"
#include "engine/render/camera_matrices.h"

namespace Engine {

void SceneRenderer::Render(const World& world, glm::ivec2 viewport) {
  items_.clear();
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& c : object->Components()) {
      const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
      if (!mesh || !mesh->Enabled()) continue;
      const Matrix4 local = TRS(mesh->offset, Quaternion(1, 0, 0, 0), mesh->size);
      items_.push_back(DrawItem{object->GetTransform().LocalToWorldMatrix() * local,
                                glm::vec4(mesh->color.r, mesh->color.g, mesh->color.b, mesh->color.a),
                                mesh->shape});
    }
  }
  RenderView view;
  view.viewport = viewport;
  const float aspect = viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
  if (const Camera* cam = Camera::Main(world)) {
    const Transform& t = cam->GetTransform();
    view.view = MakeViewMatrix(t.Position(), t.Rotation());
    view.projection = MakePerspective(cam->fieldOfView, aspect, cam->nearClip, cam->farClip);
    const Color bg = cam->backgroundColor;
    view.clearColor = glm::vec4(bg.r, bg.g, bg.b, 1.0f);
  } else {
    view.view = MakeViewMatrix(Vector3(0, 5, -10), Euler(20, 0, 0));
    view.projection = MakePerspective(60, aspect, 0.3f, 1000);
  }
  renderer_.Render(view, items_);
  text_.RenderWorldTexts(world, view.view, view.projection);
  ui_.RenderScreenUi(world, viewport);
}

}  // namespace Engine
