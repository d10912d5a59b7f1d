#pragma once
// SpherifyDeformer: one bulge of a DeformableMesh, as a scene object. Its position places the
// bulge's centre and its scale sizes it (the largest axis of the world scale multiplies the
// radius), so gameplay code moves, grows and shrinks a bulge like any object, and switches it
// on and off with the object's active flag. The mesh lists the deformers that bend it.

#include "engine/core/component.h"
#include "engine/core/spherify.h"

namespace Engine {

class SpherifyDeformer : public Component {
 public:
  static constexpr const char* kTypeName = "SpherifyDeformer";
  template <class B>
  static void Reflect(B& b) {
    b.Field("radius", &SpherifyDeformer::radius);
    b.Field("strength", &SpherifyDeformer::strength);
    b.Field("falloff", &SpherifyDeformer::falloff);
  }

  // See SpherifyBulge; the radius is before the object's scale.
  float radius = 1;
  float strength = 1;
  float falloff = 0;

  // Whether the bulge counts now: the component enabled and its object active in the scene.
  bool Bends() const { return IsActiveAndEnabled(); }
  // The bulge in the local space of `space` (the mesh's object): the centre taken into it and
  // the radius scaled by this object's world scale over the mesh's. A mesh object of no scale
  // gets a bulge of no radius, which bends nothing.
  SpherifyBulge BulgeIn(const Transform& space) const;
};

}  // namespace Engine
