#pragma once
// SceneObject: a node of the scene graph — name, tag, layer, active flag, a Transform and
// components. Objects are made by the World (CreateObject, Instantiate, scene loads) and are
// owned by it; Destroy is deferred to the end of the frame.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/data/type_info.h"
#include "engine/streams/subscription.h"

namespace Engine {

class World;
class Scene;

inline constexpr const char* kUntagged = "Untagged";

class SceneObject final : public Object {
 public:
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and through every ancestor (and constructed: a tree being loaded is not
  // active until it is complete).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Calls OnEnable / OnDisable (and first Awake) on this subtree as its state changes.
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyPending_; }

  Transform& GetTransform() const { return *transform_; }
  World& GetWorld() const { return *world_; }
  Scene* GetScene() const { return scene_; }

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T is not a component");
    static_assert(!std::is_same_v<T, Transform>,
                  "AddComponent: every object has its one Transform");
    return static_cast<T*>(AddComponent(TypeOf<T>()));
  }
  // Adds a component of a registered type; nullptr if the type cannot be created.
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(*c); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = As<T>(*c); t && !c->destroyPending_) out.push_back(t);
  }
  // `component` as a T, or nullptr. A final type's TypeInfo names exactly it, so for one the
  // answer is a comparison of type pointers rather than a dynamic_cast, which compares type
  // names; the screen UI, the physics contacts and the track's elements ask for final types many
  // times a frame.
  template <class T>
  static T* As(Component& component) {
    if constexpr (std::is_final_v<T>) {
      static const TypeInfo* const kType = &TypeOf<std::remove_const_t<T>>();
      return &component.Type() == kType ? static_cast<T*>(&component) : nullptr;
    } else {
      return dynamic_cast<T*>(&component);
    }
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->ChildCount(); ++i)
      if (T* t =
              transform_->GetChild(i)->GetSceneObject().GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (int i = 0; i < transform_->ChildCount(); ++i)
      transform_->GetChild(i)->GetSceneObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->Parent())
      if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
    return nullptr;
  }
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }
  // The contact callbacks (ContactCallbacks bits) of every component type ever added to this
  // object: an object without a bit has no component that takes that callback. Removing a
  // component leaves its bits, which only costs the physics step a look at the components.
  uint8_t ContactCallbacksOfComponents() const { return contactCallbacks_; }

  // Keeps a subscription until this object is destroyed (see Subscription::AddTo).
  void AddSubscription(Subscription subscription);

  // "name (SceneObject)", the text form used in log messages.
  std::string ToString() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class SceneManager;
  SceneObject(World& world, Scene* scene, std::string name);

  void OnParentChanged();
  void SetSceneRecursive(Scene* scene);
  // Recomputes the active state from the parent and notifies components of changes.
  void RefreshActive();
  void NotifyActivated();
  void NotifyDeactivated();
  // After activeInHierarchy_ changed: each component's active-and-enabled flag follows it.
  void RefreshComponentStates();
  bool ParentActive() const;

  World* world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = kUntagged;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructed_ = false;  // false while a scene load or Instantiate is filling the tree
  bool destroyPending_ = false;
  uint8_t contactCallbacks_ = 0;
  std::size_t worldSlot_ = 0;  // its place in the world's object list
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace Engine
