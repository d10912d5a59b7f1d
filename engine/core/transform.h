#pragma once
// Transform: position, rotation and scale of a SceneObject, relative to its parent.
// The world matrix is cached and recomputed only after this transform or one of its ancestors
// changed (dirty flag pushed down the subtree).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Engine {

class Transform final : public Component {
 public:
  static constexpr const char* kTypeName = "Transform";

  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  Vector3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
  // Inline, as tweens and movers set thousands of transforms a frame.
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

  // A root's position is its local one, read without building the world matrix.
  Vector3 Position() const { return parent_ ? Vector3(LocalToWorldMatrix()[3]) : localPosition_; }
  Quaternion Rotation() const;
  Vector3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
  // The world scale as far as a scale vector can say it (exact without skew).
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& worldPosition) {
    if (parent_) {
      SetPositionUnderParent(worldPosition);
    } else {
      SetLocalPosition(worldPosition);
    }
  }
  void SetRotation(const Quaternion& worldRotation);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 Forward() const { return Rotate(Rotation(), Vector3(0, 0, 1)); }
  Vector3 Right() const { return Rotate(Rotation(), Vector3(1, 0, 0)); }
  Vector3 Up() const { return Rotate(Rotation(), Vector3(0, 1, 0)); }

  const Matrix4& LocalToWorldMatrix() const;
  // Grows each time the world matrix may have changed (this transform or an ancestor moved,
  // turned, scaled or was re-parented). Equal counts mean an unchanged LocalToWorldMatrix, so a
  // cache built from the matrix stays valid; read the count after reading the matrix.
  uint32_t ChangeCount() const { return changes_; }
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotate(Rotation(), local); }

  Transform* Parent() const { return parent_; }
  // Moves this transform under `parent` (nullptr: to the root of its scene). With
  // worldPositionStays the world pose is kept, otherwise the local values are. A parent inside
  // this transform's own subtree (or itself) is a caller's mistake: it stops a debug build and is
  // refused in a release one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Makes room for `count` children, so that children coming back under this transform in
  // play (a broken model's pieces) do not grow its list.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // nullptr for an index out of range.
  Transform* GetChild(int index) const;
  int SiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
  Transform& Root();
  // The descendant at a "/"-separated path of child names, or nullptr.
  Transform* Find(std::string_view path) const;

 private:
  friend class SceneObject;
  friend class World;
  void MarkDirty();
  // After a change of this transform's own values: its world matrix and its subtree's are due,
  // and the change count moves on even when the matrix was due already (a cache that read the
  // count mid-frame must see the new values).
  void Touch() {
    if (children_.empty()) {
      dirty_ = true;
      ++changes_;
    } else {
      dirty_ = false;
      MarkDirty();
    }
  }
  void SetPositionUnderParent(const Vector3& worldPosition);

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  // Next to the local values: the physics step reads the count of every collider's transform.
  mutable bool dirty_ = true;
  uint32_t changes_ = 0;
  std::vector<Transform*> children_;
  mutable Matrix4 world_{1.0f};
};

}  // namespace Engine
