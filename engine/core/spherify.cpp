/*
 * Pushes mesh vertices out toward a sphere's surface and turns their normals along with them.
 * Unusable settings are turned away first; then each vertex is moved in place, independently of
 * the others.
 */
#include "engine/core/spherify.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Below this a vertex counts as on the centre: it has no direction to move in.
constexpr float kCentreEpsilon = 1e-6f;

}  // namespace

bool Spherify(std::span<MeshVertex> vertices, const SpherifyBulge& bulge) {
  // The negated comparison also catches a NaN radius, which `radius <= 0` would let through.
  if (!(bulge.radius > 0) || !std::isfinite(bulge.radius)) return false;
  if (!std::isfinite(bulge.center.x) || !std::isfinite(bulge.center.y) ||
      !std::isfinite(bulge.center.z))
    return false;
  const float strength =
      std::isfinite(bulge.strength) ? std::clamp(bulge.strength, 0.0f, 1.0f) : 0.0f;
  if (strength <= 0) return false;
  const float falloff = std::isfinite(bulge.falloff) && bulge.falloff > 0 ? bulge.falloff : 0.0f;

  bool moved = false;
  const float radiusSquared = bulge.radius * bulge.radius;
  for (MeshVertex& vertex : vertices) {
    const glm::vec3 offset = vertex.position - bulge.center;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared >= radiusSquared) continue;
    const float distance = std::sqrt(distanceSquared);
    if (distance <= kCentreEpsilon) continue;
    const glm::vec3 direction = offset / distance;
    const float rim = 1.0f - distance / bulge.radius;
    // With radius 2, distance 1, strength 1 and falloff 1, rim and weight are both 0.5, so the
    // vertex moves out to distance 1.5.
    const float weight = strength * (falloff > 0 ? std::pow(rim, falloff) : 1.0f);
    if (weight <= 0) continue;
    vertex.position = bulge.center + direction * (distance + (bulge.radius - distance) * weight);
    const glm::vec3 normal = vertex.normal + (direction - vertex.normal) * weight;
    const float normalLength = glm::length(normal);
    // A normal facing the centre cancels out at weight 0.5; the old one is then kept rather than
    // divided by almost zero.
    if (normalLength > kCentreEpsilon) vertex.normal = normal / normalLength;
    moved = true;
  }
  return moved;
}

}  // namespace Engine
