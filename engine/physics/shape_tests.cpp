#include "engine/physics/shape_tests.h"

#include <algorithm>
#include <cmath>

namespace Engine::ShapeTests {
namespace {

constexpr float kTiny = 1e-9f;

// Projected half-length of a box on an axis.
float BoxRadiusOn(const WorldShape& box, const Vector3& axis) {
  float r = 0;
  for (int i = 0; i < 3; ++i) r += box.halfExtents[i] * std::fabs(glm::dot(box.axes[i], axis));
  return r;
}

// Narrows [tIn, tOut] to the times at which |s0 + v t| <= reach; false once it is empty.
bool ClipSlab(float s0, float v, float reach, float& tIn, float& tOut) {
  if (std::fabs(v) < kTiny) return std::fabs(s0) <= reach;
  float t1 = (-reach - s0) / v;
  float t2 = (reach - s0) / v;
  if (t1 > t2) std::swap(t1, t2);
  tIn = std::max(tIn, t1);
  tOut = std::min(tOut, t2);
  return tIn <= tOut;
}

bool WorldAligned(const WorldShape& box) {
  return box.axes[0] == Vector3(1, 0, 0) && box.axes[1] == Vector3(0, 1, 0) &&
         box.axes[2] == Vector3(0, 0, 1);
}

// Two boxes under translation overlap exactly when every one of the fifteen separating axes
// of the pair shows overlapping projections, so the touching times are the intersection of
// each axis's interval.
bool SweepBoxBox(const WorldShape& a, const WorldShape& b, const Vector3& motion, float& toi) {
  const Vector3 start = a.center - motion - b.center;
  float tIn = 0, tOut = 1;
  if (WorldAligned(a) && WorldAligned(b)) {
    // Two boxes along the world's axes, as the finish zone's neighbouring steps are: every other
    // axis below is one of these three or its opposite and narrows the times to the same values,
    // so the three alone give the same answer.
    for (int i = 0; i < 3; ++i) {
      const Vector3& axis = a.axes[i];
      if (!ClipSlab(glm::dot(start, axis), glm::dot(motion, axis),
                    a.halfExtents[i] + b.halfExtents[i], tIn, tOut))
        return false;
    }
    toi = tIn;
    return true;
  }
  auto test = [&](const Vector3& axis) {
    if (glm::dot(axis, axis) < 1e-10f) return true;  // parallel edges: the face axes decide
    const float reach = BoxRadiusOn(a, axis) + BoxRadiusOn(b, axis);
    return ClipSlab(glm::dot(start, axis), glm::dot(motion, axis), reach, tIn, tOut);
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axes[i]) || !test(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(a.axes[i], b.axes[j]))) return false;
  toi = tIn;
  return true;
}

bool SweepSphereSphere(const WorldShape& a, const WorldShape& b, const Vector3& motion,
                       float& toi) {
  const Vector3 s = a.center - motion - b.center;
  const float reach = a.radius + b.radius;
  const float c = glm::dot(s, s) - reach * reach;
  if (c <= 0) {
    toi = 0;
    return true;
  }
  const float qa = glm::dot(motion, motion);
  if (qa < kTiny) return false;
  const float qb = glm::dot(s, motion);
  if (qb >= 0) return false;  // moving apart
  const float disc = qb * qb - qa * c;
  if (disc < 0) return false;
  const float t = (-qb - std::sqrt(disc)) / qa;
  if (t > 1) return false;
  toi = std::max(t, 0.0f);
  return true;
}

// Distance from a point given in the box's own axes to the box. Inline: every bullet that nears a
// wall asks it first.
[[gnu::always_inline]] inline float DistanceToBox(const Vector3& local, const Vector3& half) {
  const Vector3 outside = glm::max(glm::abs(local) - half, Vector3(0));
  return glm::length(outside);
}

// A sphere sweeping past a box touches it when its centre comes within the radius of the box,
// i.e. enters the box grown by the radius with rounded edges. The flat faces of that rounded
// box are met exactly by a slab test; near an edge or corner the distance along the path is a
// convex function of time, so its minimum and first crossing are found by narrowing.
bool SweepSphereBox(const WorldShape& sphere, const WorldShape& box, const Vector3& motion,
                    float& toi) {
  const Vector3 rel = sphere.center - motion - box.center;
  Vector3 p0, d;
  for (int i = 0; i < 3; ++i) {
    p0[i] = glm::dot(rel, box.axes[i]);
    d[i] = glm::dot(motion, box.axes[i]);
  }
  const Vector3& h = box.halfExtents;
  const float r = sphere.radius;
  if (DistanceToBox(p0, h) <= r) {
    toi = 0;
    return true;
  }
  float tIn = 0, tOut = 1;
  for (int i = 0; i < 3; ++i)
    if (!ClipSlab(p0[i], d[i], h[i] + r, tIn, tOut)) return false;
  const Vector3 entry = p0 + d * tIn;
  int outsideAxes = 0;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(entry[i]) > h[i] + 1e-6f) ++outsideAxes;
  // On the grown box's surface exactly one axis is at h + r; if the other two lie within the
  // box's own extent the entry is on a flat face.
  if (outsideAxes <= 1) {
    toi = tIn;
    return true;
  }
  auto dist = [&](float t) { return DistanceToBox(p0 + d * t, h); };
  float lo = tIn, hi = tOut;
  constexpr float kGolden = 0.381966f;
  for (int k = 0; k < 40 && hi - lo > 1e-6f; ++k) {
    const float m1 = lo + (hi - lo) * kGolden;
    const float m2 = hi - (hi - lo) * kGolden;
    if (dist(m1) <= dist(m2))
      hi = m2;
    else
      lo = m1;
  }
  float tMin = (lo + hi) * 0.5f;
  if (dist(tMin) > r) return false;
  lo = tIn;
  hi = tMin;
  for (int k = 0; k < 40 && hi - lo > 1e-6f; ++k) {
    const float mid = (lo + hi) * 0.5f;
    if (dist(mid) <= r)
      hi = mid;
    else
      lo = mid;
  }
  toi = hi;
  return true;
}

Contact SphereContact(const WorldShape& sphere, const WorldShape& other) {
  Contact c;
  if (other.kind == ShapeKind::Sphere) {
    const Vector3 d = sphere.center - other.center;
    const float len = glm::length(d);
    c.normal = len > 1e-6f ? d / len : Vector3(0, 1, 0);
    c.point = other.center + c.normal * other.radius;
    return c;
  }
  const Vector3 q = other.ClosestPoint(sphere.center);
  const Vector3 d = sphere.center - q;
  const float len = glm::length(d);
  if (len > 1e-6f) {
    c.normal = d / len;
    c.point = q;
    return c;
  }
  // The centre is inside the box: push out through the nearest face.
  const Vector3 rel = sphere.center - other.center;
  int best = 0;
  float bestGap = 0;
  float side = 1;
  for (int i = 0; i < 3; ++i) {
    const float p = glm::dot(rel, other.axes[i]);
    const float gap = other.halfExtents[i] - std::fabs(p);
    if (i == 0 || gap < bestGap) {
      best = i;
      bestGap = gap;
      side = p < 0 ? -1.0f : 1.0f;
    }
  }
  c.normal = other.axes[best] * side;
  c.point = sphere.center + c.normal * bestGap;
  return c;
}

Contact BoxBoxContact(const WorldShape& a, const WorldShape& b) {
  Contact c;
  const Vector3 between = a.center - b.center;
  float leastOverlap = 0;
  bool found = false;
  auto consider = [&](Vector3 axis) {
    const float len2 = glm::dot(axis, axis);
    if (len2 < 1e-10f) return;
    axis /= std::sqrt(len2);
    const float overlap =
        BoxRadiusOn(a, axis) + BoxRadiusOn(b, axis) - std::fabs(glm::dot(between, axis));
    if (!found || overlap < leastOverlap) {
      found = true;
      leastOverlap = overlap;
      c.normal = glm::dot(between, axis) < 0 ? -axis : axis;
    }
  };
  for (int i = 0; i < 3; ++i) {
    consider(a.axes[i]);
    consider(b.axes[i]);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) consider(glm::cross(a.axes[i], b.axes[j]));
  const Bounds ba = a.GetBounds();
  const Bounds bb = b.GetBounds();
  c.point = Bounds::FromMinMax(glm::max(ba.Min(), bb.Min()), glm::min(ba.Max(), bb.Max())).center;
  return c;
}

}  // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
  float toi = 0;
  return Sweep(a, b, Vector3(0), toi);
}

bool Sweep(const WorldShape& a, const WorldShape& b, const Vector3& motion, float& toi) {
  if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere)
    return SweepSphereSphere(a, b, motion, toi);
  if (a.kind == ShapeKind::Sphere) return SweepSphereBox(a, b, motion, toi);
  if (b.kind == ShapeKind::Sphere) {
    // Seen from the box, the sphere makes the opposite move and ends where it is.
    return SweepSphereBox(b, a, -motion, toi);
  }
  return SweepBoxBox(a, b, motion, toi);
}

Contact ContactOf(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Sphere) return SphereContact(a, b);
  if (b.kind == ShapeKind::Sphere) {
    Contact c = SphereContact(b, a);
    c.normal = -c.normal;
    c.point = a.ClosestPoint(b.center);
    return c;
  }
  return BoxBoxContact(a, b);
}

}  // namespace Engine::ShapeTests
