#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#ifdef __SSE__
#include <xmmintrin.h>
#endif

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/data/type_info.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_solver.h"
#include "engine/physics/shape_tests.h"
#include "engine/physics/sphere_collider.h"

namespace Engine {
namespace {

bool SerialsBefore(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
  return a1 != a2 ? a1 < a2 : b1 < b2;
}

// The collider's own fields its world shape is made of, besides the transform.
Vector3 ShapeSizeOf(const Collider& c) {
  if (c.Kind() == ShapeKind::Box) return static_cast<const BoxCollider&>(c).Size();
  return Vector3(static_cast<const SphereCollider&>(c).Radius(), 0, 0);
}

// The float tests below on the values' bits, with the same answers as `==` (a zero of either
// sign is zero, a NaN is nothing): a float compare and its unordered case are two branches each,
// and every bullet asks these every step.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

bool IsZero(float x, float y, float z) { return ((Bits(x) | Bits(y) | Bits(z)) << 1) == 0; }

bool IsUnturned(const Quaternion& q) { return Bits(q.w) == Bits(1.0f) && IsZero(q.x, q.y, q.z); }

// A bullet's three axes side by side, one lane each (the fourth is spare, or a matrix column's
// last row): the same operations in the same order as on single floats give the same bits, in
// about a third of the instructions. Every bullet in flight goes through these every step.
using Lanes = float __attribute__((vector_size(16)));

Lanes LanesOf(const Vector3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
Lanes LanesOf(const Vector4& v) { return Lanes{v.x, v.y, v.z, v.w}; }
void Store(Vector3& v, Lanes l) {
  v.x = l[0];
  v.y = l[1];
  v.z = l[2];
}
// As glm::min and glm::max, lane by lane (which value a NaN or a zero of either sign gives too).
// Written as selects, GCC blends with three instructions where one does it.
Lanes Min(Lanes x, Lanes y) {
#ifdef __SSE__
  return _mm_min_ps(y, x);  // y < x ? y : x
#else
  return y < x ? y : x;
#endif
}
Lanes Max(Lanes x, Lanes y) {
#ifdef __SSE__
  return _mm_max_ps(y, x);  // y > x ? y : x
#else
  return x < y ? y : x;
#endif
}
// Whether the first three lanes are zero, as IsZero.
bool IsZero3(Lanes l) {
#ifdef __SSE__
  return (_mm_movemask_ps(_mm_cmpeq_ps(l, Lanes{})) & 7) == 7;
#else
  return IsZero(l[0], l[1], l[2]);
#endif
}

// A bullet's sphere, bounds, motion and sweep entry, from its centre and its object's position.
// The swept bounds and the stillness are made from the values themselves: read back, the
// fields just written would be loaded again from memory.
template <class Proxy, class Entry>
void PlaceBullet(Proxy& p, Entry& e, Lanes centre, float scale2, float radius, Lanes position,
                 bool reset) {
  // Most bullets are not scaled: their radius is the collider's, without the root.
  const float scaled = scale2 == 1.0f ? radius : radius * std::sqrt(scale2);
  const float r = scaled > 0 ? scaled : 0;
  const Lanes motion = reset ? Lanes{} : position - LanesOf(p.position);
  const Lanes low = centre - r, high = centre + r;
  p.shape.kind = ShapeKind::Sphere;
  Store(p.shape.center, centre);
  p.shape.radius = r;
  Store(p.motion, motion);
  Store(p.position, position);
  Store(e.min, Min(low, low - motion));
  Store(e.max, Max(high, high - motion));
  p.still = IsZero3(motion);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World&) {
  for (uint32_t& mask : layerMasks_) mask = ~uint32_t{0};
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  const auto bit = [](int layer) { return uint32_t{1} << static_cast<uint32_t>(layer); };
  if (collide) {
    layerMasks_[a] |= bit(b);
    layerMasks_[b] |= bit(a);
  } else {
    layerMasks_[a] &= ~bit(b);
    layerMasks_[b] &= ~bit(a);
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerMasks_[a] >> static_cast<uint32_t>(b)) & 1u;
}

void PhysicsWorld::SetGround(bool enabled, float height) {
  settings_.groundEnabled = enabled;
  settings_.groundHeight = height;
  for (const Ref<Rigidbody>& r : bodies_)
    if (Rigidbody* b = r.Get()) b->WakeUp();
}

void PhysicsWorld::SetGroundMaterial(float bounciness, float friction) {
  settings_.groundBounciness = Clamp01(bounciness);
  settings_.groundFriction = std::max(0.0f, friction);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  settings_.gravity = gravity;
  for (const Ref<Rigidbody>& r : bodies_)
    if (Rigidbody* b = r.Get()) b->WakeUp();
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.proxy_ >= 0) return;
  int index;
  if (!freeProxies_.empty()) {
    index = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    index = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[static_cast<size_t>(index)];
  p = Proxy{};
  p.collider = &collider;
  p.raw = &collider;
  p.transform = &collider.GetTransform();
  p.position = collider.GetTransform().Position();
  p.object = &collider.GetSceneObject();
  p.serial = nextSerial_++;
  p.alive = true;
  if (sweepSlots_.size() < proxies_.size()) sweepSlots_.resize(proxies_.size());
  // A step moves entries between the lists but never holds more than one per proxy.
  changed_.reserve(proxies_.size());
  woken_.reserve(proxies_.size());
  resting_.reserve(proxies_.size());
  visiting_.reserve(proxies_.size());
  sweep_.reserve(proxies_.size());
  settled_.reserve(proxies_.size());
  settling_.reserve(proxies_.size());
  jumpers_.reserve(proxies_.size());
  longSettled_.reserve(proxies_.size());
  // Settled pairs are mostly a wall and the road pieces it stands on: a few per collider.
  settledPairs_.reserve(4 * proxies_.size());
  sweepSlots_[static_cast<size_t>(index)] = static_cast<int>(sweep_.size());
  collider.proxy_ = index;
  collider.sweepReset_ = false;
  collider.restSlot_ = -1;
  woken_.push_back(index);
  sweep_.push_back(SweepEntry{Vector3(0), Vector3(0), index});
  ++liveCount_;
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.restSlot_ >= 0) StopResting(collider);
  const int index = collider.proxy_;
  collider.proxy_ = -1;
  if (index < 0 || static_cast<size_t>(index) >= proxies_.size()) return;
  Proxy& p = proxies_[static_cast<size_t>(index)];
  if (!p.alive || p.collider.Get() != &collider) return;
  p.alive = false;
  leftProxies_.push_back(index);
  --liveCount_;
}

void PhysicsWorld::Wake(Collider& collider) {
  if (collider.restSlot_ < 0) return;
  TRACER_ASSERT(collider.proxy_ >= 0, "PhysicsWorld: a collider rests outside the physics world");
  StopResting(collider);
  woken_.push_back(collider.proxy_);
}

void PhysicsWorld::StartResting(int proxy) {
  Proxy& p = proxies_[static_cast<size_t>(proxy)];
  p.raw->restSlot_ = static_cast<int>(resting_.size());
  resting_.push_back(Resting{p.transform, p.transformChanges, proxy});
}

void PhysicsWorld::StopResting(Collider& collider) {
  const size_t slot = static_cast<size_t>(collider.restSlot_);
  collider.restSlot_ = -1;
  if (slot + 1 < resting_.size()) {
    resting_[slot] = resting_.back();
    proxies_[static_cast<size_t>(resting_[slot].proxy)].raw->restSlot_ = static_cast<int>(slot);
  }
  resting_.pop_back();
}

void PhysicsWorld::Register(Rigidbody& body) {
  if (body.registered_) return;
  body.registered_ = true;
  bodies_.emplace_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  if (!body.registered_) return;
  body.registered_ = false;
  auto it = std::find(bodies_.begin(), bodies_.end(), Ref<Rigidbody>(&body));
  if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsWorld::Step(float deltaTime) {
  if (deltaTime <= 0) return;
  if (delivering_) {
    Log::Warningf("PhysicsWorld: Step called from inside a contact callback; ignored");
    return;
  }
  IntegrateBodies(deltaTime);
  UpdateProxies(deltaTime);
  SortAlongZ();
  FindPairs();
  MergePairs();
  ReleaseDeadProxies();
  Deliver();
}

void PhysicsWorld::IntegrateBodies(float deltaTime) {
  std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r.Get(); });
  for (const Ref<Rigidbody>& r : bodies_) {
    Rigidbody* b = r.Get();
    if (b && b->IsActiveAndEnabled()) RigidbodySolver::Step(*b, deltaTime, settings_);
  }
}

template <class Keep>
bool PhysicsWorld::KeepEntries(std::vector<SweepEntry>& list, Keep keep) {
  size_t kept = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    if (!keep(list[k])) continue;
    sweepSlots_[static_cast<size_t>(list[k].proxy)] = static_cast<int>(kept);
    list[kept++] = list[k];
  }
  const bool dropped = kept != list.size();
  list.resize(kept);
  return dropped;
}

void PhysicsWorld::DropDeparted() {
  // Only a step after a collider left has entries to drop; the others skip the pass.
  if (leftProxies_.empty()) {
#ifndef NDEBUG
    for (const Proxy& p : proxies_)
      TRACER_ASSERT(!p.alive || p.collider.Get() == p.raw,
                    "PhysicsWorld: a collider was freed without leaving the physics world");
#endif
    return;
  }
  auto alive = [this](const SweepEntry& e) {
    const Proxy& p = proxies_[static_cast<size_t>(e.proxy)];
    TRACER_ASSERT(!p.alive || p.collider.Get() == p.raw,
                  "PhysicsWorld: a collider was freed without leaving the physics world");
    return p.alive;
  };
  KeepEntries(sweep_, alive);
  if (KeepEntries(settled_, alive)) settledChanged_ = true;
}

void PhysicsWorld::UpdateTurnedOrChildShape(Proxy& p, const Collider& c, const Vector3& size) {
  // As the collider's ComputeWorldShape, without the virtual call and the copies around it. A
  // root's matrix is its own position, rotation and scale; made here, it spares the
  // transform's cache.
  const Transform& tr = *p.transform;
  Matrix4 local;
  const Matrix4* m = &local;
  if (tr.Parent()) {
    m = &tr.LocalToWorldMatrix();
  } else {
    local = TRS(tr.LocalPosition(), tr.LocalRotation(), tr.LocalScale());
  }
  if (c.Kind() == ShapeKind::Box) {
    p.shape = WorldShape::Box(*m, c.center_, size);
    const Bounds b = p.shape.GetBounds();
    p.boundsMin = b.Min();
    p.boundsMax = b.Max();
  } else {
    p.shape.SetSphere(*m, c.center_, size.x);
    p.boundsMin = p.shape.center - Vector3(p.shape.radius);
    p.boundsMax = p.shape.center + Vector3(p.shape.radius);
  }
  const Vector3 position((*m)[3]);
  p.motion = c.sweepReset_ ? Vector3(0) : position - p.position;
  p.position = position;
}

void PhysicsWorld::UpdatePooledBullet(Proxy& p, const Collider& c, const Vector3& size,
                                      SweepEntry& e, const Matrix4& m) {
  // Its matrix would be the parent's `m` times its own scale and position: the parent's columns
  // scaled, and its origin `m` applied to the local position, summed in the order the matrix
  // product sums them. Right under any parent; the game's pool stands still, so `m` is built
  // once and read from the parent's cache every step after.
  const Transform& tr = *p.transform;
  const Vector3 s = tr.LocalScale();
  const Vector3 at = tr.LocalPosition();
  const Lanes a = LanesOf(m[0]) * s.x;
  const Lanes b = LanesOf(m[1]) * s.y;
  const Lanes g = LanesOf(m[2]) * s.z;
  const Lanes origin =
      ((LanesOf(m[0]) * at.x + LanesOf(m[1]) * at.y) + LanesOf(m[2]) * at.z) + LanesOf(m[3]);
  const float scale2 = std::max(std::max((a[0] * a[0] + a[1] * a[1]) + a[2] * a[2],
                                         (b[0] * b[0] + b[1] * b[1]) + b[2] * b[2]),
                                (g[0] * g[0] + g[1] * g[1]) + g[2] * g[2]);
  const Lanes centre = (a * c.center_.x + b * c.center_.y) + (g * c.center_.z + origin);
  PlaceBullet(p, e, centre, scale2, size.x, origin, c.sweepReset_);
}

inline void PhysicsWorld::UpdateShape(Proxy& p, const Collider& c, const Vector3& size,
                                      SweepEntry& e) {
  const Transform& tr = *p.transform;
  if (c.Kind() == ShapeKind::Sphere && IsUnturned(tr.LocalRotation())) {
    // A bullet: a sphere that is not turned against its parent. Its world matrix would only
    // scale and move it, so the sphere is made from the local values (and a pool's matrix, as
    // SetSphere would from the bullet's own), and the bullet's cached matrix is not rebuilt
    // after every move just for this.
    if (const Transform* parent = tr.Parent()) {
      UpdatePooledBullet(p, c, size, e, parent->LocalToWorldMatrix());
    } else {
      // Every value read before any is written.
      const Lanes s = LanesOf(tr.LocalScale());
      const Lanes at = LanesOf(tr.LocalPosition());
      const Lanes s2 = s * s;
      const float scale2 = std::max(std::max(s2[0], s2[1]), s2[2]);
      PlaceBullet(p, e, s * LanesOf(c.center_) + at, scale2, size.x, at, c.sweepReset_);
    }
  } else {
    UpdateTurnedOrChildShape(p, c, size);
    e.min = glm::min(p.boundsMin, p.boundsMin - p.motion);
    e.max = glm::max(p.boundsMax, p.boundsMax - p.motion);
    p.still = p.motion == Vector3(0);
  }
  // Read after the matrix: computing it is what a later change count is measured from.
  p.transformChanges = tr.ChangeCount();
  p.shapeCenter = c.center_;
  p.shapeSize = size;
  p.shapeKnown = true;
}

void PhysicsWorld::UpdateProxies(float deltaTime) {
  DropDeparted();
  invDt_ = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
  // First a short pass over last step's changed proxies and the woken ones, which only finds
  // those with work; a still trigger found as it was rests from here on, and costs nothing in
  // later steps until a setter or its transform wakes it.
  settling_.clear();
  // A resting collider whose transform's count moved (it, an ancestor or its parent changed)
  // is walked again from this step.
  // Every resting wall is one count compared a step: the loop runs on pointers, and the list's
  // ends are read again only after one woke (StopResting moves the last entry into its place).
  for (const Resting *r = resting_.data(), *end = r + resting_.size(); r != end;) {
    if (r->transform->ChangeCount() == r->changes) {
      ++r;
      continue;
    }
    const size_t at = static_cast<size_t>(r - resting_.data());
    const int proxy = r->proxy;
    woken_.push_back(proxy);
    StopResting(*proxies_[static_cast<size_t>(proxy)].raw);
    r = resting_.data() + at;
    end = resting_.data() + resting_.size();
  }
  if (!woken_.empty()) {
    // Merged in slot order, so that the walk below goes through the proxies in memory order.
    std::sort(woken_.begin(), woken_.end());
    visiting_.clear();
    std::merge(changed_.begin(), changed_.end(), woken_.begin(), woken_.end(),
               std::back_inserter(visiting_));
    woken_.clear();
    changed_.swap(visiting_);
  }
  // One walk: each proxy is read once, and found either as it was (a still trigger rests, any
  // other still collider keeps its entry) or with a new shape and sweep entry.
  // The lists' starts held here: each flag written below is a byte store, which the compiler
  // must assume may have changed any vector's pointers, and would reload them for every proxy.
  // Neither list is resized in the walk.
  int* const changed = changed_.data();
  const size_t count = changed_.size();
  Proxy* const proxies = proxies_.data();
  const int* const slots = sweepSlots_.data();
  size_t kept = 0;
  int last = -1;
  for (size_t k = 0; k < count; ++k) {
    const int i = changed[k];
    Proxy& p = proxies[i];
    if (i == last || !p.alive) continue;
    last = i;
    Collider& c = *p.raw;
    const Vector3 size = ShapeSizeOf(c);
    // A transform that has not changed has not moved either: no motion, and the bounds are the
    // shape's own.
    const bool unchanged = p.shapeKnown && p.transform->ChangeCount() == p.transformChanges &&
                           c.center_ == p.shapeCenter && size == p.shapeSize;
    if (unchanged && p.still) {
      c.sweepReset_ = false;
      if (!p.settled) settling_.push_back(sweep_[static_cast<size_t>(slots[i])]);
      if (c.isTrigger_) {
        StartResting(i);
        continue;
      }
    } else {
      SweepEntry& e = p.settled ? Unsettle(i) : sweep_[static_cast<size_t>(slots[i])];
      if (unchanged) {
        p.motion = Vector3(0);
        p.still = true;
        if (c.Kind() == ShapeKind::Sphere) {
          // A sphere's bounds are not kept: its centre and radius give them.
          e.min = p.shape.center - Vector3(p.shape.radius);
          e.max = p.shape.center + Vector3(p.shape.radius);
        } else {
          e.min = p.boundsMin;
          e.max = p.boundsMax;
        }
      } else {
        UpdateShape(p, c, size, e);
      }
      // The next step sweeps from here; a ResetSweep from this step's callbacks still counts
      // there.
      c.sweepReset_ = false;
    }
    changed[kept++] = i;
    if (!c.isTrigger_) {
      p.moving = false;
      p.awake = false;
      if (const Rigidbody* body = c.AttachedRigidbody()) {
        p.moving = !body->isKinematic && body->IsActiveAndEnabled();
        p.awake = p.moving && !body->IsSleeping();
        if (p.moving) p.bodyVelocity = body->velocity;
      }
    }
  }
  changed_.resize(kept);
  Settle();
}

PhysicsWorld::SweepEntry& PhysicsWorld::Unsettle(int proxy) {
  // A settled collider that changes moves back among the moving ones; its old entry becomes a
  // hole that Settle closes.
  Proxy& p = proxies_[static_cast<size_t>(proxy)];
  int& slot = sweepSlots_[static_cast<size_t>(proxy)];
  settled_[static_cast<size_t>(slot)].proxy = -1;
  settledHoles_ = true;
  settledChanged_ = true;
  p.settled = false;
  slot = static_cast<int>(sweep_.size());
  sweep_.push_back(SweepEntry{Vector3(0), Vector3(0), proxy});
  return sweep_.back();
}

void PhysicsWorld::Settle() {
  const auto filled = [](const SweepEntry& e) { return e.proxy >= 0; };
  if (settledHoles_) {
    KeepEntries(settled_, filled);
    settledHoles_ = false;
  }
  if (settling_.empty()) return;
  settledChanged_ = true;
  for (const SweepEntry& e : settling_) {
    sweep_[static_cast<size_t>(sweepSlots_[static_cast<size_t>(e.proxy)])].proxy = -1;
    proxies_[static_cast<size_t>(e.proxy)].settled = true;
  }
  KeepEntries(sweep_, filled);
  // Merged in from the back: the newcomers sorted among themselves, then each settled entry
  // moved up by the number of newcomers that go after it.
  std::sort(settling_.begin(), settling_.end(),
            [](const SweepEntry& x, const SweepEntry& y) { return x.min.z < y.min.z; });
  size_t old = settled_.size();
  size_t add = settling_.size();
  settled_.resize(old + add);
  for (size_t out = old + add; add > 0;) {
    --out;
    if (old > 0 && settled_[old - 1].min.z > settling_[add - 1].min.z) {
      settled_[out] = settled_[--old];
    } else {
      settled_[out] = settling_[--add];
    }
    sweepSlots_[static_cast<size_t>(settled_[out].proxy)] = static_cast<int>(out);
  }
}

void PhysicsWorld::SortAlongZ() {
  // The order barely changes between steps: most entries are still in place, and the few that
  // are not mostly jump far back (a bullet fired again from the muzzle passes every bullet in
  // flight). Those are taken out in one pass, sorted among themselves and merged back in from
  // the end, which moves the list once however many jump, where putting each back in turn moved
  // it once per jumper. The order is that of a stable sort: a jumper only ever goes back past
  // entries that lie further along, and one at the same place stays after those before it.
  jumpers_.clear();
  // Walked on the list's start and length held here: an entry is 28 bytes, and the length
  // worked out of the vector's ends costs a multiplication on every entry.
  SweepEntry* const list = sweep_.data();
  const size_t n = sweep_.size();
  // Up to the first entry out of place, nothing moves.
  float reached = -std::numeric_limits<float>::infinity();
  size_t first = 0;
  for (; first < n; ++first) {
    const float z = list[first].min.z;
    if (z < reached) break;
    // A bound that is not a number stays where it is and moves nothing past it. Written as the
    // processor's maximum, which keeps `reached` for one; the two zeros compare alike.
    reached = reached < z ? z : reached;
  }
  size_t kept = first;
  for (size_t i = first; i < n; ++i) {
    const SweepEntry e = list[i];
    if (e.min.z < reached) {
      jumpers_.push_back(Jumper{e, static_cast<uint32_t>(i)});
      continue;
    }
    reached = reached < e.min.z ? e.min.z : reached;
    list[kept++] = e;
  }
  if (jumpers_.empty()) return;
  std::sort(jumpers_.begin(), jumpers_.end(), [](const Jumper& x, const Jumper& y) {
    return x.entry.min.z < y.entry.min.z || (x.entry.min.z == y.entry.min.z && x.from < y.from);
  });
  // The entries before the first place a jumper lands keep theirs, and their proxies' slots.
  const Jumper* const jumpers = jumpers_.data();
  int* const slots = sweepSlots_.data();
  size_t out = n;
  for (size_t j = jumpers_.size(); j > 0;) {
    --out;
    // Written as "not at or before", so that an entry whose bound is not a number is placed
    // here too, and with it its slot.
    if (kept > 0 && !(list[kept - 1].min.z <= jumpers[j - 1].entry.min.z)) {
      list[out] = list[--kept];
    } else {
      list[out] = jumpers[--j].entry;
    }
    slots[static_cast<size_t>(list[out].proxy)] = static_cast<int>(out);
  }
}

void PhysicsWorld::FindSettledPairs() {
  settledPairs_.clear();
  longSettled_.clear();
  const size_t n = settled_.size();
  float reach = 0, far = 0;
  for (size_t a = 0; a < n; ++a) {
    const SweepEntry& p = settled_[a];
    const float extent = p.max.z - p.min.z;
    if (extent > kLongSettled) {
      longSettled_.push_back(static_cast<int>(a));
    } else if (extent > reach) {
      reach = extent;
    }
    far = std::max({far, std::abs(p.min.z), std::abs(p.max.z)});
    for (size_t b = a + 1; b < n; ++b) {
      const SweepEntry& q = settled_[b];
      if (q.min.z > p.max.z) break;
      if (q.min.x > p.max.x || p.min.x > q.max.x) continue;
      if (q.min.y > p.max.y || p.min.y > q.max.y) continue;
      settledPairs_.emplace_back(p.proxy, q.proxy);
    }
  }
  // A short settled entry that reaches a moving one starts at most its extent before it; the
  // margin covers rounding far from the origin.
  settledReach_ = reach + 0.25f + far * 1e-5f;
  settledChanged_ = false;
}

void PhysicsWorld::FindPairs() {
  touching_.clear();
  if (settledChanged_) FindSettledPairs();
  for (const auto& [i, j] : settledPairs_) TestPair(i, j);
  const auto overlapXY = [](const SweepEntry& p, const SweepEntry& q) {
    return !(q.min.x > p.max.x || p.min.x > q.max.x) && !(q.min.y > p.max.y || p.min.y > q.max.y);
  };
  // The lists' ends held here: TestPair only adds to touching_, but as a call it would make the
  // compiler read every vector's pointers again on each entry of the loops below.
  const SweepEntry* const moving = sweep_.data();
  const SweepEntry* const movingEnd = moving + sweep_.size();
  const SweepEntry* from = settled_.data();
  const SweepEntry* const settledEnd = from + settled_.size();
  const float reach = settledReach_;
  for (const SweepEntry* p = moving; p != movingEnd; ++p) {
    const float pMinZ = p->min.z, pMaxZ = p->max.z;
    for (const SweepEntry* q = p + 1; q != movingEnd && !(q->min.z > pMaxZ); ++q)
      if (overlapXY(*p, *q)) TestPair(p->proxy, q->proxy);
    // The settled entries starting from `reach` before this one to its far end. The moving
    // entries are in order, so the start only moves on.
    const float start = pMinZ - reach;
    while (from != settledEnd && from->min.z < start) ++from;
    for (const SweepEntry* q = from; q != settledEnd && !(q->min.z > pMaxZ); ++q) {
      if (q->max.z < pMinZ || !overlapXY(*p, *q)) continue;
      TestPair(p->proxy, q->proxy);
    }
  }
  // A long settled entry (the side of a road) also meets the moving ones that start more than
  // `reach` after it, which the window above left out.
  for (const int k : longSettled_) {
    const SweepEntry& q = settled_[static_cast<size_t>(k)];
    auto it = std::upper_bound(sweep_.begin(), sweep_.end(), q.min.z,
                               [](float z, const SweepEntry& e) { return z < e.min.z; });
    for (; it != sweep_.end() && it->min.z <= q.max.z; ++it) {
      const SweepEntry& p = *it;
      if (!(q.min.z < p.min.z - reach) || !overlapXY(p, q)) continue;
      TestPair(p.proxy, q.proxy);
    }
  }
}

Vector3 PhysicsWorld::VelocityOf(const Proxy& p) const {
  return p.moving ? p.bodyVelocity : p.motion * invDt_;
}

void PhysicsWorld::TestPair(int i, int j) {
  const Proxy& p = proxies_[static_cast<size_t>(i)];
  const Proxy& q = proxies_[static_cast<size_t>(j)];
  if (p.object == q.object || !LayersCollide(p.object->Layer(), q.object->Layer())) return;
  // No callback has run since the proxies were updated, so the colliders' flags are this step's.
  const bool trigger = p.raw->isTrigger_ || q.raw->isTrigger_;
  if (!trigger && !p.moving && !q.moving) return;
  const bool pFirst = p.serial < q.serial;
  const Proxy& a = pFirst ? p : q;
  const Proxy& b = pFirst ? q : p;
  const Pair* before = FindTouchingBefore(a, b.serial);
  const bool wasTouching = before && before->trigger == trigger;
  if (!trigger && !a.awake && !b.awake) {
    // Nothing has moved between them: a resting pile is not tested again every step.
    if (wasTouching) {
      touching_.push_back(*before);
      touching_.back().resting = true;
    }
    return;
  }
  float toi = 1;
  // A pair that touched before goes on touching only while the shapes overlap now; a new
  // pair touches if the shapes met anywhere along this step's move.
  const bool hit = wasTouching ? ShapeTests::Overlap(a.shape, b.shape)
                               : ShapeTests::Sweep(a.shape, b.shape, a.motion - b.motion, toi);
  if (!hit) return;
  // Filled in place: a pair is some hundred bytes, and most steps find a few dozen.
  Pair& pair = touching_.emplace_back();
  pair.serialA = a.serial;
  pair.serialB = b.serial;
  pair.proxyA = pFirst ? i : j;
  pair.proxyB = pFirst ? j : i;
  pair.a = a.collider;
  pair.b = b.collider;
  pair.trigger = trigger;
  pair.resting = false;
  pair.toi = wasTouching ? 0.0f : toi;
  if (!trigger) {
    // Where they met: at the first touch for a new pair, where they are now for a lasting one.
    const float back = wasTouching ? 0.0f : 1.0f - toi;
    const ShapeTests::Contact c =
        ShapeTests::ContactOf(a.shape.Moved(-a.motion * back), b.shape.Moved(-b.motion * back));
    pair.point = c.point;
    pair.normal = c.normal;
    pair.velocityA = VelocityOf(a);
    pair.velocityB = VelocityOf(b);
  }
}

const PhysicsWorld::Pair* PhysicsWorld::FindTouchingBefore(const Proxy& a, uint64_t serialB) const {
  // Last step's pairs are in serial order, so those of one earlier side are a run, found from
  // its proxy; a collider has few pairs at a time.
  if (a.pairsBeforeStep != pairStep_) return nullptr;
  for (size_t k = static_cast<size_t>(a.pairsBefore); k < touchingBefore_.size(); ++k) {
    const Pair& p = touchingBefore_[k];
    if (p.serialA != a.serial || p.serialB > serialB) return nullptr;
    if (p.serialB == serialB) return &p;
  }
  return nullptr;
}

void PhysicsWorld::MergePairs() {
  auto bySerials = [](const Pair& x, const Pair& y) {
    return SerialsBefore(x.serialA, x.serialB, y.serialA, y.serialB);
  };
  // The pairs are found walking the road, walls and bullets alike in order along it, so they
  // mostly come out in serial order already; sorting the large pairs costs more than the look.
  // Serials make every key unique, so either way the order is the same.
  if (!std::is_sorted(touching_.begin(), touching_.end(), bySerials))
    std::sort(touching_.begin(), touching_.end(), bySerials);
  // Both lists are in serial order, so the Exits and the Stays come out in it; only the Enters
  // are put in order of first touch below.
  exits_.clear();
  enters_.clear();
  stays_.clear();
  // The lists' starts and lengths held here: a pair is some hundred bytes, so each length
  // worked out of a vector's ends is a multiplication, and every push below would make the
  // compiler read them again.
  Pair* const now = touching_.data();
  const Pair* const before = touchingBefore_.data();
  const size_t n = touching_.size(), m = touchingBefore_.size();
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    const bool takeNew = j >= m || (i < n && !bySerials(before[j], now[i]));
    const bool takeOld = i >= n || (j < m && !bySerials(now[i], before[j]));
    if (takeNew && takeOld) {
      Pair& pair = now[i];
      const Pair& old = before[j];
      if (pair.trigger == old.trigger) {
        pair.deliveredA = old.deliveredA;
        pair.deliveredB = old.deliveredB;
        if (!pair.resting) stays_.push_back(static_cast<int>(i));
      } else {
        exits_.push_back(static_cast<int>(j));
        enters_.push_back(static_cast<int>(i));
      }
      ++i;
      ++j;
    } else if (takeNew) {
      enters_.push_back(static_cast<int>(i));
      ++i;
    } else {
      exits_.push_back(static_cast<int>(j));
      ++j;
    }
  }
  // touching_ is in serial order, so of two Enters at one time the one earlier in it goes first:
  // they are sorted on their time and place alone, the pairs read once each rather than at
  // every comparison.
  enterKeys_.clear();
  for (const int k : enters_)
    enterKeys_.push_back(EnterKey{touching_[static_cast<size_t>(k)].toi, k});
  std::sort(enterKeys_.begin(), enterKeys_.end(), [](const EnterKey& x, const EnterKey& y) {
    if (x.toi != y.toi) return x.toi < y.toi;
    return x.pair < y.pair;
  });
  for (size_t k = 0; k < enterKeys_.size(); ++k) enters_[k] = enterKeys_[k].pair;
  // From here the Enters and Stays index touchingBefore_, the Exits the pairs in touching_.
  touching_.swap(touchingBefore_);
  // Each earlier side learns where its run of pairs starts, for the next step's lookups.
  ++pairStep_;
  for (size_t k = 0; k < touchingBefore_.size(); ++k) {
    Proxy& a = proxies_[static_cast<size_t>(touchingBefore_[k].proxyA)];
    if (a.pairsBeforeStep == pairStep_) continue;
    a.pairsBeforeStep = pairStep_;
    a.pairsBefore = static_cast<int>(k);
  }
}

void PhysicsWorld::ReleaseDeadProxies() {
  // Their pairs have all become Exit events by now, which hold their own copies.
  for (int index : leftProxies_) {
    proxies_[static_cast<size_t>(index)].collider = nullptr;
    freeProxies_.push_back(index);
  }
  leftProxies_.clear();
}

bool PhysicsWorld::IsRegistered(int proxy, uint64_t serial) const {
  if (proxy < 0 || static_cast<size_t>(proxy) >= proxies_.size()) return false;
  const Proxy& p = proxies_[static_cast<size_t>(proxy)];
  return p.alive && p.serial == serial;
}

void PhysicsWorld::Deliver() {
  delivering_ = true;
  for (int index : exits_) DeliverEvent(EventKind::Exit, index);
  for (int index : enters_) DeliverEvent(EventKind::Enter, index);
  for (int index : stays_) DeliverEvent(EventKind::Stay, index);
  delivering_ = false;
  exits_.clear();
  enters_.clear();
  stays_.clear();
}

void PhysicsWorld::DeliverEvent(EventKind kind, int pairIndex) {
  const size_t at = static_cast<size_t>(pairIndex);
  const std::vector<Pair>& list = kind == EventKind::Exit ? touching_ : touchingBefore_;
  if (at >= list.size()) return;
  const Pair& pr = list[at];
  // A side's collider while it is in the world, else nullptr.
  auto live = [&](bool a) -> Collider* {
    const int proxy = a ? pr.proxyA : pr.proxyB;
    return IsRegistered(proxy, a ? pr.serialA : pr.serialB)
               ? proxies_[static_cast<size_t>(proxy)].raw
               : nullptr;
  };
  // A trigger's callbacks take the other collider alone; a solid pair's record is made only
  // for the side it is called on.
  auto call = [&](Collider& self, Collider& other, bool toA) {
    if (pr.trigger) {
      CallObject(self, other, kind, true, nullptr);
      return;
    }
    Collision record;
    record.collider = &other;
    record.thisCollider = &self;
    record.rigidbody = other.AttachedRigidbody();
    record.point = pr.point;
    record.normal = toA ? pr.normal : -pr.normal;
    record.relativeVelocity = toA ? pr.velocityB - pr.velocityA : pr.velocityA - pr.velocityB;
    CallObject(self, other, kind, false, &record);
  };
  if (kind == EventKind::Exit) {
    // A side still in the world is its proxy's collider; only one that left has to be looked
    // up, as it may have been destroyed since (and then cannot be named).
    auto named = [&](bool a) -> Collider* {
      if (Collider* c = live(a)) return c;
      return (a ? pr.a : pr.b).Get();
    };
    // A side that had its Enter hears of the end while it is still in the world.
    auto exitTo = [&](bool toA) {
      Collider* self = live(toA);
      Collider* other = self ? named(!toA) : nullptr;
      if (other) call(*self, *other, toA);
    };
    if (pr.deliveredA) exitTo(true);
    if (pr.deliveredB) exitTo(false);
    return;
  }
  Pair& now = touchingBefore_[at];
  const bool stay = kind == EventKind::Stay;
  // Each side is checked again right before its call: the other side's callbacks may have
  // taken either collider out of the world. A Stay goes only to a side that had its Enter.
  auto touchTo = [&](bool toA, bool& delivered) {
    if (stay && !delivered) return;
    Collider* self = live(toA);
    Collider* other = self ? live(!toA) : nullptr;
    if (!other) return;
    call(*self, *other, toA);
    delivered = true;
  };
  touchTo(true, now.deliveredA);
  touchTo(false, now.deliveredB);
}

void PhysicsWorld::CallObject(Collider& receiver, Collider& other, EventKind kind, bool trigger,
                              const Collision* collision) {
  namespace CC = ContactCallbacks;
  if (!trigger && !collision) return;
  uint8_t bit = 0;
  switch (kind) {
    case EventKind::Enter:
      bit = trigger ? CC::kTriggerEnter : CC::kCollisionEnter;
      break;
    case EventKind::Stay:
      bit = trigger ? CC::kTriggerStay : CC::kCollisionStay;
      break;
    case EventKind::Exit:
      bit = trigger ? CC::kTriggerExit : CC::kCollisionExit;
      break;
  }
  SceneObject& object = receiver.GetSceneObject();
  if (!(object.ContactCallbacksOfComponents() & bit)) return;
  // Components may be added by a callback; index and re-check the count each time. Most of an
  // object's components (its transform, its colliders) have no contact callbacks at all.
  for (size_t k = 0; k < object.Components().size(); ++k) {
    Component* c = object.Components()[k].get();
    if (!(c->Type().contactCallbacks & bit) || !c->IsActiveAndEnabled()) continue;
    if (trigger) {
      switch (kind) {
        case EventKind::Enter:
          c->OnTriggerEnter(other);
          break;
        case EventKind::Stay:
          c->OnTriggerStay(other);
          break;
        case EventKind::Exit:
          c->OnTriggerExit(other);
          break;
      }
    } else {
      switch (kind) {
        case EventKind::Enter:
          c->OnCollisionEnter(*collision);
          break;
        case EventKind::Stay:
          c->OnCollisionStay(*collision);
          break;
        case EventKind::Exit:
          c->OnCollisionExit(*collision);
          break;
      }
    }
  }
}

}  // namespace Engine
