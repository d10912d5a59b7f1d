#include "engine/core/engine_types.h"

#include "engine/core/camera.h"
#include "engine/core/deformable_mesh.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/spherify_deformer.h"
#include "engine/core/transform.h"
#include "engine/data/type_builder.h"

namespace Engine {

void RegisterEngineTypes() {
  RegisterType<Transform>();
  RegisterType<MeshRenderer>();
  RegisterType<Camera>();
  RegisterType<SpherifyDeformer>();
  RegisterType<DeformableMesh>();
}

}  // namespace Engine
