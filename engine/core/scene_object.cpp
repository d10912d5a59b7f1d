/*
 * Builds a node of the scene graph and keeps its components' lifecycle in step with its active
 * state. A change of its own flag or of its parent runs through RefreshActive, which recomputes
 * the state, updates the components' flags, calls their callbacks and then goes down to the
 * children. Callbacks may add components or flip the state in the middle of a pass, so the
 * notifying loops go by index and each guard flag is set before the callback it guards.
 */
#include "engine/core/scene_object.h"

#include "engine/core/world.h"

namespace Engine {

SceneObject::SceneObject(World& world, Scene* scene, std::string name)
    : world_(&world), scene_(scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  t->type_ = &TypeOf<Transform>();
  t->awoken_ = true;  // a transform has no lifecycle of its own
  transform_ = t.get();
  // The transform must stay at index 0: the destructor pops from the back until one component is
  // left and counts on that one being the transform.
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Components go before the transform they may still look at.
  while (components_.size() > 1) components_.pop_back();
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.isComponent || !type.create) return nullptr;
  std::unique_ptr<Object> made = type.create();
  auto* c = dynamic_cast<Component*>(made.get());
  // `made` still owns the object here, so something that is no component, or a second Transform,
  // is freed on return.
  if (!c || dynamic_cast<Transform*>(c)) return nullptr;
  made.release();
  c->owner_ = this;
  c->type_ = &type;
  components_.emplace_back(c);
  contactCallbacks_ |= type.contactCallbacks;
  world_->ComponentAdded(*c);
  c->RefreshActiveAndEnabled();
  // On an inactive object Awake and OnEnable wait for NotifyActivated.
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled the component or switched the object off. If it switched the object
    // off and on again, the nested NotifyActivated has already enabled this component, and
    // enabledNotified_ prevents a second OnEnable.
    if (c->enabled_ && activeInHierarchy_ && !c->destroyPending_ && !c->enabledNotified_) {
      c->enabledNotified_ = true;
      c->OnEnable();
      world_->QueueStart(*c);
    }
  }
  return c;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

bool SceneObject::ParentActive() const {
  const Transform* p = transform_->Parent();
  return p ? p->GetSceneObject().activeInHierarchy_ : true;
}

void SceneObject::RefreshActive() {
  const bool now = constructed_ && activeSelf_ && !destroyPending_ && ParentActive();
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Runs before the callbacks, so that one component's callback sees its siblings' flags already
    // changed.
    RefreshComponentStates();
    if (now)
      NotifyActivated();
    else
      NotifyDeactivated();
    // A callback may have flipped the state again; it has notified by itself then.
    if (activeInHierarchy_ != now) return;
  }
  // Children may be added or moved by callbacks; index and re-check the count each time.
  for (int i = 0; i < transform_->ChildCount(); ++i)
    transform_->GetChild(i)->GetSceneObject().RefreshActive();
}

void SceneObject::NotifyActivated() {
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && activeInHierarchy_ && !c->enabledNotified_ && !c->destroyPending_) {
      c->enabledNotified_ = true;
      c->OnEnable();
      world_->QueueStart(*c);
    }
  }
}

void SceneObject::RefreshComponentStates() {
  for (auto& c : components_) c->RefreshActiveAndEnabled();
}

void SceneObject::NotifyDeactivated() {
  for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    // A component that never got OnEnable, such as a disabled one, gets no OnDisable either.
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->OnDisable();
    }
  }
}

void SceneObject::OnParentChanged() {
  // An object moved to the root has no parent to take a scene from and keeps the one it had.
  if (const Transform* p = transform_->Parent()) SetSceneRecursive(p->GetSceneObject().scene_);
  RefreshActive();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (int i = 0; i < transform_->ChildCount(); ++i)
    transform_->GetChild(i)->GetSceneObject().SetSceneRecursive(scene);
}

void SceneObject::AddSubscription(Subscription subscription) {
  if (subscription.IsActive()) subscriptions_.push_back(std::move(subscription));
}

std::string SceneObject::ToString() const { return name_ + " (SceneObject)"; }

}  // namespace Engine
