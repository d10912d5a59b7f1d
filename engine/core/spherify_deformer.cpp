/*
 * Expresses a deformer's world position and scale as a bulge in another transform's local space,
 * in the form Spherify takes.
 */
#include "engine/core/spherify_deformer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace Engine {
namespace {

// Absolute values keep a mirrored (negative) axis from giving a negative radius.
float LargestAxis(const Vector3& scale) {
  return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

}  // namespace

SpherifyBulge SpherifyDeformer::BulgeIn(const Transform& space) const {
  const Transform& own = GetTransform();
  SpherifyBulge bulge;
  bulge.center = space.InverseTransformPoint(own.Position());
  const float spaceScale = LargestAxis(space.LossyScale());
  // Radius 1 at world scale 3, for a mesh at scale 2, gives 1.5.
  bulge.radius = spaceScale > 0 ? radius * LargestAxis(own.LossyScale()) / spaceScale : 0.0f;
  bulge.strength = strength;
  bulge.falloff = falloff;
  return bulge;
}

}  // namespace Engine
