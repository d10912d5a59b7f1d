#include "engine/physics/rigidbody_solver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/data/type_info.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace Engine {
namespace {

constexpr float kMaxSubstep = 1.0f / 60.0f;
constexpr int kMaxSubsteps = 20;  // the world clamps a frame to 1/3 s
constexpr int kMaxShapes = 4;     // colliders of one body that meet the ground
constexpr int kMaxContacts = kMaxShapes * 8;
constexpr int kIterations = 8;
// Points this close above the ground already hold the body up, so a resting piece does not
// chatter between touching and falling.
constexpr float kContactSlop = 0.002f;
// Below this approach speed a touch does not bounce: small hops die out instead of going on.
constexpr float kBounceThreshold = 1.0f;
// Rolling and spinning on the ground meet a steady resistance, so a round piece stops within a
// second or two instead of rolling for ever (friction alone does no work on a rolling ball).
constexpr float kRollingBrake = 1.0f;  // m/s^2 on the sideways speed
constexpr float kSpinBrake = 3.0f;     // rad/s^2
constexpr float kSleepSpeed = 0.15f;   // m/s and rad/s
constexpr float kSleepDelaySeconds = 0.5f;

// One collider of the body in the body's own axes, measured from the transform's position.
struct LocalShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vector3 offset{0};
  Vector3 halfExtents{0};
  float radius = 0;
};

struct MassInfo {
  std::array<LocalShape, kMaxShapes> shapes{};
  int count = 0;
  Vector3 centerOffset{0};    // centre of mass, body axes, from the transform's position
  Vector3 inverseInertia{0};  // about the body axes through the centre of mass
};

float InverseOrZero(float v) { return v > 1e-9f ? 1.0f / v : 0.0f; }

// The share of `speed` that a brake of `amount` takes away, at most all of it.
float Brake(float speed, float amount) { return speed > amount ? amount / speed : 1.0f; }

MassInfo Gather(const Rigidbody& body) {
  MassInfo info;
  const Transform& t = body.GetTransform();
  const Vector3 position = t.Position();
  const Quaternion toBody = glm::conjugate(t.Rotation());
  const float m = body.EffectiveMass();
  Vector3 inertia = Vector3(0.4f * m * 0.25f);  // no collider: a ball half a metre across
  // The two collider types are final, so their TypeInfos name exactly them: two pointer compares
  // per component instead of a dynamic_cast, which compares type names, for every body twice a
  // step.
  static const TypeInfo* const kBox = &TypeOf<BoxCollider>();
  static const TypeInfo* const kSphere = &TypeOf<SphereCollider>();
  for (const auto& c : body.GetSceneObject().Components()) {
    const TypeInfo* type = &c->Type();
    const auto* col =
        type == kBox || type == kSphere ? static_cast<const Collider*>(c.get()) : nullptr;
    if (!col || col->IsTrigger() || !col->IsActiveAndEnabled() || info.count >= kMaxShapes)
      continue;
    const WorldShape s = col->ComputeWorldShape();
    LocalShape& ls = info.shapes[static_cast<size_t>(info.count)];
    ls.kind = s.kind;
    ls.offset = toBody * (s.center - position);
    ls.halfExtents = s.halfExtents;
    ls.radius = s.radius;
    if (info.count == 0) {
      info.centerOffset = ls.offset;
      if (s.kind == ShapeKind::Box) {
        const Vector3 d = s.halfExtents * 2.0f;
        inertia = Vector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) *
                  (m / 12.0f);
      } else {
        inertia = Vector3(0.4f * m * s.radius * s.radius);
      }
    }
    ++info.count;
  }
  info.inverseInertia =
      Vector3(InverseOrZero(inertia.x), InverseOrZero(inertia.y), InverseOrZero(inertia.z));
  return info;
}

// The inverse inertia about world axes for the body turned by q.
glm::mat3 WorldInverseInertia(const Quaternion& q, const MassInfo& info) {
  const glm::mat3 r = glm::mat3_cast(q);
  glm::mat3 d(0.0f);
  for (int i = 0; i < 3; ++i) d[i][i] = info.inverseInertia[i];
  return r * d * glm::transpose(r);
}

// World points of the body's shapes that are at or below the ground (plus slop).
int Contacts(const MassInfo& info, const Vector3& position, const Quaternion& q, float ground,
             std::array<Vector3, kMaxContacts>& out) {
  int n = 0;
  for (int s = 0; s < info.count; ++s) {
    const LocalShape& ls = info.shapes[static_cast<size_t>(s)];
    if (ls.kind == ShapeKind::Sphere) {
      const Vector3 p = position + q * ls.offset - Vector3(0, ls.radius, 0);
      if (p.y < ground + kContactSlop) out[static_cast<size_t>(n++)] = p;
      continue;
    }
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                         (corner & 4) ? 1.0f : -1.0f);
      const Vector3 p = position + q * (ls.offset + sign * ls.halfExtents);
      if (p.y < ground + kContactSlop) out[static_cast<size_t>(n++)] = p;
    }
  }
  return n;
}

float LowestPoint(const MassInfo& info, const Vector3& position, const Quaternion& q) {
  float lowest = INFINITY;
  for (int s = 0; s < info.count; ++s) {
    const LocalShape& ls = info.shapes[static_cast<size_t>(s)];
    const Vector3 c = position + q * ls.offset;
    if (ls.kind == ShapeKind::Sphere) {
      lowest = std::min(lowest, c.y - ls.radius);
      continue;
    }
    float reach = 0;  // half-height of the turned box
    for (int i = 0; i < 3; ++i)
      reach += std::fabs((q * Vector3(i == 0, i == 1, i == 2)).y) * ls.halfExtents[i];
    lowest = std::min(lowest, c.y - reach);
  }
  return lowest;
}

struct BodyState {
  Vector3 center;  // centre of mass
  Quaternion rotation;
  Vector3 velocity;
  Vector3 spin;
};

// Sequential impulses on the ground contacts: no sinking, a small bounce for hard landings,
// and Coulomb friction bounded by each contact's own normal push.
bool SolveGround(BodyState& b, const MassInfo& info, const glm::mat3& invInertia, float invMass,
                 const PhysicsSettings& s) {
  std::array<Vector3, kMaxContacts> points;
  const Vector3 position = b.center - b.rotation * info.centerOffset;
  const int n = Contacts(info, position, b.rotation, s.groundHeight, points);
  if (n == 0) return false;
  const Vector3 up(0, 1, 0);
  const float bounce = Clamp01(s.groundBounciness);
  const float friction = std::max(0.0f, s.groundFriction);
  std::array<float, kMaxContacts> normalSum{};
  std::array<Vector3, kMaxContacts> frictionSum{};
  std::array<float, kMaxContacts> target{};
  auto pointVelocity = [&](const Vector3& r) { return b.velocity + glm::cross(b.spin, r); };
  auto massAlong = [&](const Vector3& r, const Vector3& dir) {
    const float k = invMass + glm::dot(glm::cross((invInertia * glm::cross(r, dir)), r), dir);
    return k > 1e-9f ? 1.0f / k : 0.0f;
  };
  auto push = [&](const Vector3& r, const Vector3& impulse) {
    b.velocity += impulse * invMass;
    b.spin += invInertia * glm::cross(r, impulse);
  };
  for (int i = 0; i < n; ++i) {
    const float approach = glm::dot(pointVelocity(points[static_cast<size_t>(i)] - b.center), up);
    target[static_cast<size_t>(i)] = approach < -kBounceThreshold ? -approach * bounce : 0.0f;
  }
  for (int it = 0; it < kIterations; ++it) {
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<size_t>(i);
      const Vector3 r = points[k] - b.center;
      const float vn = glm::dot(pointVelocity(r), up);
      const float newSum = std::max(0.0f, normalSum[k] + (target[k] - vn) * massAlong(r, up));
      push(r, up * (newSum - normalSum[k]));
      normalSum[k] = newSum;

      const Vector3 vp = pointVelocity(r);
      const Vector3 slide = vp - up * glm::dot(vp, up);
      const float speed = glm::length(slide);
      if (speed < 1e-6f) continue;
      const Vector3 dir = slide / speed;
      Vector3 newFriction = frictionSum[k] - dir * (speed * massAlong(r, dir));
      const float limit = friction * normalSum[k];
      const float len = glm::length(newFriction);
      if (len > limit) newFriction *= len > 0 ? limit / len : 0.0f;
      push(r, newFriction - frictionSum[k]);
      frictionSum[k] = newFriction;
    }
  }
  return true;
}

}  // namespace

void RigidbodySolver::ApplyAngularImpulse(Rigidbody& body, const Vector3& impulse) {
  const MassInfo info = Gather(body);
  body.angularVelocity += WorldInverseInertia(body.GetTransform().Rotation(), info) * impulse;
}

void RigidbodySolver::Step(Rigidbody& body, float deltaTime, const PhysicsSettings& s) {
  if (body.isKinematic || deltaTime <= 0) {
    body.pendingAcceleration_ = body.pendingTorque_ = body.pendingAngularAcceleration_ = Vector3(0);
    return;
  }
  if (body.sleeping_) {
    const bool nudged = body.velocity != Vector3(0) || body.angularVelocity != Vector3(0) ||
                        body.pendingAcceleration_ != Vector3(0) ||
                        body.pendingTorque_ != Vector3(0) ||
                        body.pendingAngularAcceleration_ != Vector3(0);
    if (!nudged) return;
    body.WakeUp();
  }
  Transform& t = body.GetTransform();
  const MassInfo info = Gather(body);
  const float invMass = 1.0f / body.EffectiveMass();
  BodyState b;
  b.rotation = t.Rotation();
  b.center = t.Position() + b.rotation * info.centerOffset;
  b.velocity = body.velocity;
  b.spin = body.angularVelocity;

  const int steps =
      std::clamp(static_cast<int>(std::ceil(deltaTime / kMaxSubstep - 0.01f)), 1, kMaxSubsteps);
  const float h = deltaTime / static_cast<float>(steps);
  const Vector3 acceleration =
      body.pendingAcceleration_ + (body.useGravity ? s.gravity : Vector3(0));
  const bool ground = s.groundEnabled && info.count > 0;
  for (int i = 0; i < steps; ++i) {
    b.velocity += acceleration * h;
    const glm::mat3 invInertia = WorldInverseInertia(b.rotation, info);
    b.spin += (invInertia * body.pendingTorque_ + body.pendingAngularAcceleration_) * h;
    b.velocity *= 1.0f / (1.0f + std::max(0.0f, body.drag) * h);
    b.spin *= 1.0f / (1.0f + std::max(0.0f, body.angularDrag) * h);
    const float spinLimit = std::max(0.0f, body.maxAngularVelocity);
    const float spinSpeed = glm::length(b.spin);
    if (spinSpeed > spinLimit) b.spin *= spinSpeed > 0 ? spinLimit / spinSpeed : 0.0f;

    const bool touching = ground && SolveGround(b, info, invInertia, invMass, s);

    b.center += b.velocity * h;
    b.rotation = glm::normalize(
        b.rotation + (Quaternion(0, b.spin.x, b.spin.y, b.spin.z) * b.rotation) * (0.5f * h));
    if (ground) {
      const float lowest = LowestPoint(info, b.center - b.rotation * info.centerOffset, b.rotation);
      if (lowest < s.groundHeight) b.center.y += s.groundHeight - lowest;
    }
    if (touching) {
      const Vector3 slide(b.velocity.x, 0, b.velocity.z);
      b.velocity -= slide * Brake(glm::length(slide), kRollingBrake * h);
      b.spin *= 1.0f - Brake(glm::length(b.spin), kSpinBrake * h);
    }
  }

  t.SetPositionAndRotation(b.center - b.rotation * info.centerOffset, b.rotation);
  body.velocity = b.velocity;
  body.angularVelocity = b.spin;
  body.pendingAcceleration_ = body.pendingTorque_ = body.pendingAngularAcceleration_ = Vector3(0);

  const bool slow = glm::dot(b.velocity, b.velocity) < kSleepSpeed * kSleepSpeed &&
                    glm::dot(b.spin, b.spin) < kSleepSpeed * kSleepSpeed;
  body.slowSeconds_ = slow ? body.slowSeconds_ + deltaTime : 0.0f;
  if (body.slowSeconds_ >= kSleepDelaySeconds) body.Sleep();
}

}  // namespace Engine
