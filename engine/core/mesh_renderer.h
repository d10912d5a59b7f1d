#pragma once
// MeshRenderer: draws its object as one procedural shape of a flat colour. `size` is the
// shape's extent before the object's scale, `offset` its centre in the object's space. With a
// material that has a "_BaseColor", that colour is drawn instead of `color`, so every renderer
// sharing the material changes together (the ground follows the zone this way).

#include "engine/core/component.h"
#include "engine/core/material.h"
#include "engine/core/procedural_mesh.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace Engine {

template <>
struct EnumNames<MeshShape> {
  static constexpr EnumName<MeshShape> kNames[] = {
      {MeshShape::Box, "Box"}, {MeshShape::Sphere, "Sphere"}, {MeshShape::Cylinder, "Cylinder"}};
};

class MeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  template <class B>
  static void Reflect(B& b) {
    b.Field("shape", &MeshRenderer::shape);
    b.Field("color", &MeshRenderer::color);
    b.Field("size", &MeshRenderer::size);
    b.Field("offset", &MeshRenderer::offset);
    b.Field("material", &MeshRenderer::material);
  }

  MeshShape shape = MeshShape::Box;
  Color color{1, 1, 1, 1};
  Vector3 size{1, 1, 1};
  Vector3 offset{0, 0, 0};
  Material* material = nullptr;  // shared; may be empty

  // The colour to draw: the material's "_BaseColor" when it has one, else `color`.
  Color DrawColor() const { return material ? material->GetColor("_BaseColor", color) : color; }
};

}  // namespace Engine
