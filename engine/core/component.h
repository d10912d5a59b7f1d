#pragma once
// Component: a behaviour attached to a SceneObject.
//
// Lifecycle, called by the world (override only what you use):
//   Awake      once, when the component exists on an object that is active in the hierarchy
//              (for content: after the whole scene or prefab copy has its fields set)
//   OnEnable   each time it becomes enabled and active in the hierarchy (right after Awake too)
//   Start      once, at the start of the first frame in which it is enabled and active
//   Update     every frame while enabled and active, after the per-frame streams
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when the deferred Destroy is flushed at the end of the frame
// Trigger and collision callbacks come from the physics step of the frame.

#include <cstddef>
#include <new>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& GetSceneObject() const {
    TRACER_ASSERT(owner_, "Component: not on an object (made outside AddComponent)");
    return *owner_;
  }
  Transform& GetTransform() const;
  // The world this component's object lives in; components use it rather than World::Current.
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  // Enabling or disabling calls OnEnable / OnDisable when the object is active in hierarchy.
  void SetEnabled(bool enabled);
  // Enabled, not being destroyed, and on an object active in the hierarchy. Kept as a flag
  // that every change of those states refreshes, because the frame asks it of every component.
  bool IsActiveAndEnabled() const { return activeAndEnabled_; }
  bool IsDestroyed() const { return destroyPending_; }

  const TypeInfo& Type() const { return *type_; }

  // Components are carved from blocks kept per size (see component.cpp), so that components of
  // one kind lie side by side and the update pass streams through them instead of waiting on a
  // cache miss for each.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t alignment);
  static void operator delete(void* p, std::size_t size);
  static void operator delete(void* p, std::size_t size, std::align_val_t alignment);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

 protected:
  // Copies keep only the enabled flag; Instantiate copies the declared fields.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class SceneObject;
  friend class World;

  // Recomputes activeAndEnabled_ and the world's update flag after any of their inputs changed.
  void RefreshActiveAndEnabled();

  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool activeAndEnabled_ = false;
  // Its place in the world's update list, or kNoUpdateSlot when it is not on it.
  static constexpr std::size_t kNoUpdateSlot = static_cast<std::size_t>(-1);
  std::size_t updateSlot_ = kNoUpdateSlot;
};

}  // namespace Engine
