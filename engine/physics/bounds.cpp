/*
 * Converts axis-aligned boxes between centre with half-size and their corners; growing a box goes
 * back through FromMinMax.
 */
#include "engine/physics/bounds.h"

namespace Engine {

Bounds Bounds::FromMinMax(const Vector3& a, const Vector3& b) {
  // Sorting each axis separately keeps the half-sizes non-negative, whichever corners are given.
  const Vector3 lo = glm::min(a, b);
  const Vector3 hi = glm::max(a, b);
  return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Centres 0 and 3 with extents 1 and 2 just touch: 3 <= 1 + 2.
bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 d = glm::abs(center - o.center);
  const Vector3 r = extents + o.extents;
  return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

// A default box is the point at the origin, not empty, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Vector3& p) {
  *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
  *this = FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max()));
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(p, Min(), Max()); }

}  // namespace Engine
