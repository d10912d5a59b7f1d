#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <iterator>

#include "engine/core/camera.h"
#include "engine/core/deformable_mesh.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/world.h"
#include "engine/render/camera_matrices.h"

namespace Engine {

void SceneRenderer::Render(const World& world, glm::ivec2 viewport) {
  items_.clear();
  for (UploadedMesh& u : uploaded_) u.seen = false;
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& c : object->Components()) {
      if (const auto* deformable = dynamic_cast<const DeformableMesh*>(c.get())) {
        const Color color = deformable->color;
        items_.push_back(DrawItem{object->GetTransform().LocalToWorldMatrix(),
                                  glm::vec4(color.r, color.g, color.b, color.a), MeshShape::Box,
                                  &Uploaded(*deformable)});
        continue;
      }
      const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
      if (!mesh || !mesh->Enabled()) continue;
      const Matrix4 local = TRS(mesh->offset, Quaternion(1, 0, 0, 0), mesh->size);
      const Color color = mesh->DrawColor();
      items_.push_back(DrawItem{object->GetTransform().LocalToWorldMatrix() * local,
                                glm::vec4(color.r, color.g, color.b, color.a), mesh->shape});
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
    const Color bg = cam->backgroundColor;
    view.clearColor = glm::vec4(bg.r, bg.g, bg.b, 1.0f);
  } else {
    view.view = MakeViewMatrix(Vector3(0, 5, -10), Euler(20, 0, 0));
    view.projection = MakePerspective(60, aspect, 0.3f, 1000);
  }
  renderer_.Render(view, items_);
  uploaded_.remove_if([](const UploadedMesh& u) { return !u.seen; });
  fx_.Render(world, view.view, view.projection);
  text_.RenderWorldTexts(world, view.view, view.projection);
  ui_.RenderScreenUi(world, viewport);
}

const GpuMesh& SceneRenderer::Uploaded(const DeformableMesh& mesh) {
  auto found = std::find_if(uploaded_.begin(), uploaded_.end(),
                            [&mesh](const UploadedMesh& u) { return u.owner == mesh.Id(); });
  if (found == uploaded_.end()) {
    uploaded_.emplace_back();
    found = std::prev(uploaded_.end());
    found->owner = mesh.Id();
  }
  if (found->version != mesh.Version() || found->gpu.Empty()) {
    found->gpu.Upload(mesh.Mesh());
    found->version = mesh.Version();
  }
  found->seen = true;
  return found->gpu;
}

}  // namespace Engine
