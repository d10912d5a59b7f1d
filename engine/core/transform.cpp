/*
 * Keeps a tree of transforms in which the local values are the source and the world matrices are a
 * cache. A change marks the subtree dirty, and LocalToWorldMatrix rebuilds on demand; point
 * conversions go through that matrix or its inverse. World rotation and scale skip the cache and
 * are combined up the parent chain on each call. SetParent rewires both ends of the link before it
 * tells the scene object, which then updates its scene and active state.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/assert.h"
#include "engine/core/scene_object.h"

namespace Engine {
namespace {

// The last world matrix inverted and its inverse. A pool's bullets all sit under one object that
// stays put, and every tweened move of a bullet brings a world point under that object: the
// inverse is worked out once instead of per bullet per frame. Keyed by the matrix's bits, the
// answer is exactly the inverse of the matrix asked about.
struct LastInverse {
  bool valid = false;
  Matrix4 world{1.0f};
  Matrix4 inverse{1.0f};
};
thread_local LastInverse lastInverse;

// The reference points into per-thread storage that the next call with a different matrix
// overwrites, so use or copy the result at once.
const Matrix4& InverseOf(const Matrix4& world) {
  if (!lastInverse.valid || std::memcmp(&world, &lastInverse.world, sizeof(Matrix4)) != 0) {
    lastInverse.world = world;
    lastInverse.inverse = glm::inverse(world);
    lastInverse.valid = true;
  }
  return lastInverse.inverse;
}

}  // namespace

void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform's subtree is dirty already, its count moved on
  dirty_ = true;
  ++changes_;
  for (Transform* c : children_) c->MarkDirty();
}

const Matrix4& Transform::LocalToWorldMatrix() const {
  if (dirty_) {
    const Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
    // The parent is brought up to date first, so this never leaves a clean transform under a dirty
    // one. MarkDirty's early return depends on that.
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Matrix4 Transform::WorldToLocalMatrix() const { return InverseOf(LocalToWorldMatrix()); }

Quaternion Transform::Rotation() const {
  // Normalizing at each level keeps rounding errors from building up along a deep chain.
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  return parent_->LossyScale() * localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(InverseOf(LocalToWorldMatrix()) * Vector4(world, 1.0f));
}

void Transform::SetPositionUnderParent(const Vector3& worldPosition) {
  // Needs a parent; SetPosition handles roots itself.
  SetLocalPosition(parent_->InverseTransformPoint(worldPosition));
}

void Transform::SetRotation(const Quaternion& worldRotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Walks down one name per round: "a/b" looks for a child "a", then for "b" under it. The first
// child with a matching name is taken without going back, so a later sibling of the same name is
// not searched. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->GetSceneObject().Name() == name) {
        next = c;
        break;
      }
    at = next;
    // The last name needs its own case: npos + 1 wraps to 0, and substr(0) would return the same
    // path again instead of ending the loop.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  TRACER_ASSERT(!parent || !parent->IsChildOf(*this),
                "Transform::SetParent: a transform cannot move under itself or its own subtree");
  TRACER_ASSERT(!parent || &parent->GetSceneObject().GetWorld() == &GetSceneObject().GetWorld(),
                "Transform::SetParent: the parent belongs to another world");
  // A cycle would make the walks up the parents in IsChildOf and Root endless.
  if (parent && parent->IsChildOf(*this)) return;
  // The world pose has to be read before the link changes, as afterwards it would be worked out
  // from the new parent.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      // The fields are written directly rather than through the setters, so the subtree is marked
      // once, below, for all three.
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * worldRot);
      const Vector3 ps = parent_->LossyScale();
      // A parent axis of zero scale cannot be divided out; the world value is then kept as the
      // local one.
      auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
      localScale_ = Vector3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                            safeDiv(worldScale.z, ps.z));
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // MarkDirty returns at once on a dirty transform, so without this reset the change count could
  // miss the move.
  dirty_ = false;
  MarkDirty();
  // Comes last because it can run OnEnable and OnDisable callbacks, which must find the new link
  // and local values in place.
  GetSceneObject().OnParentChanged();
}

}  // namespace Engine
