#include "engine/core/engine_types.h"

#include "engine/core/camera.h"
#include "engine/core/deformable_mesh.h"
#include "engine/core/material.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/spherify_deformer.h"
#include "engine/core/texture.h"
#include "engine/core/transform.h"
#include "engine/data/type_builder.h"

namespace Engine {

void RegisterEngineTypes() {
  RegisterType<Transform>();
  RegisterType<MeshRenderer>();
  RegisterType<Camera>();
  RegisterType<SpherifyDeformer>();
  RegisterType<DeformableMesh>();
  RegisterType<Texture>();
  RegisterType<Material>();
}

}  // namespace Engine

// The TypeInfo of each type registered above, made here for every file that uses the type.
TRACER_TYPE_INFO(Engine::Transform);
TRACER_TYPE_INFO(Engine::MeshRenderer);
TRACER_TYPE_INFO(Engine::Camera);
TRACER_TYPE_INFO(Engine::SpherifyDeformer);
TRACER_TYPE_INFO(Engine::DeformableMesh);
TRACER_TYPE_INFO(Engine::Texture);
TRACER_TYPE_INFO(Engine::Material);
