/*
 * Runs a world frame by frame and governs how its objects are made, started, updated and freed.
 * New objects go to the end of objects_, and components with an Update also go to the end of
 * updateList_; each keeps its index there as its slot. Destruction is queued as Refs and carried
 * out by FlushDestroyed, which calls DestroyNow for whole trees. DestroyNow only empties slots, so
 * indices held elsewhere stay right until the lists are closed up and renumbered at the end of the
 * flush. Construction scopes hold back waking until a batch is complete, which Instantiate relies
 * on for copying fields and remapping references.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"

namespace Engine {
namespace {
// Holds the pairs by reference, so the list must outlive the remap. With pairs 10→50 and 11→51, a
// ref to 11 becomes 51, while a ref to 99, outside the copied tree, stays 99.
class PairRemap final : public RefRemap {
 public:
  explicit PairRemap(const std::vector<std::pair<ObjectId, ObjectId>>& pairs) : pairs_(pairs) {}
  ObjectId Map(ObjectId original) const override {
    for (const auto& [from, to] : pairs_)
      if (from == original) return to;
    return original;
  }

 private:
  const std::vector<std::pair<ObjectId, ObjectId>>& pairs_;
};
}  // namespace

// The subsystems are built before current_ changes, so during their constructors the current world
// is still the previous one. The object list and the queues are declared after scenes_ and do not
// exist yet at that point.
World::World(WorldOptions options)
    : clock_(options.clock ? std::move(options.clock)
                           : [] { return std::chrono::steady_clock::now(); }),
      prefs_(std::make_unique<PreferencesStore>(
          options.preferences ? std::move(options.preferences)
                              : std::make_unique<MemoryPreferencesBackend>())),
      assets_(std::make_unique<AssetDatabase>(*this)),
      tweens_(std::make_unique<TweenSystem>()),
      timers_(std::make_unique<TimerSystem>()),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      input_(std::make_unique<InputSystem>()),
      scenes_(std::make_unique<SceneManager>(*this)) {
  previousCurrent_ = current_;
  current_ = this;
}

World::~World() {
  // Tweens are killed before the scenes unload, so none is left to act on objects being destroyed.
  // The objects go before the subsystems are reset, so OnDestroy can still reach physics, timers
  // and assets.
  shuttingDown_ = true;
  prefs_->Flush();
  tweens_->KillAll();
  scenes_->UnloadAll();
  // Objects made by an OnDestroy on the way are appended and destroyed in turn.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (SceneObject* o = objects_[i].get(); o && !o->destroyPending_) DestroyNow(*o);
  objects_.clear();
  // A world that is not the current one leaves current_ alone.
  if (current_ == this) current_ = previousCurrent_;
  scenes_.reset();
  physics_.reset();
  tweens_.reset();
  timers_.reset();
  assets_.reset();
}

void World::Step(float realDeltaSeconds) {
  // The outer world is put back at the end, so one world may be stepped from inside another's
  // frame.
  World* outer = current_;
  current_ = this;

  const float unscaled = std::max(0.0f, realDeltaSeconds);
  time_.unscaledDeltaTime = unscaled;
  // The cap applies before the scale. With 0.5 s of real time, a maximum of 0.1 and a scale of 2,
  // deltaTime is 0.2 while unscaledDeltaTime stays 0.5. A negative scale counts as 0, so game time
  // never runs backwards.
  time_.deltaTime = std::min(unscaled, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaled;
  ++time_.frameCount;

  Phase(FramePhase::Input);
  input_->Update(unscaled);

  Phase(FramePhase::SceneOps);
  scenes_->ProcessPending(time_.frameCount);

  Phase(FramePhase::Start);
  RunStarts();

  Phase(FramePhase::Update);
  everyUpdate_.OnNext(Unit{});
  RunUpdates();

  Phase(FramePhase::Tweens);
  tweens_->Update(time_.deltaTime, unscaled);

  Phase(FramePhase::Timers);
  timers_->Update(time_.deltaTime);

  Phase(FramePhase::Physics);
  physics_->Step(time_.deltaTime);

  Phase(FramePhase::Flush);
  FlushDestroyed();
  // The flush interval is measured on clock_, not on game time, so a time scale of 0 does not hold
  // it up.
  prefs_->FlushIfDue(clock_());

  current_ = outer;
}

void World::RunFrames(int frames, float deltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void World::SavePreferencesNow() { prefs_->Flush(); }

void World::KeepLayersApart(int a, int b) { physics_->SetLayerCollision(a, b, false); }

// The object and subscription counts come from static counters and are not limited to this world;
// the other counts are.
World::Counters World::Count() const {
  return Counters{Object::LiveCount(), Subscription::LiveCount(), tweens_->ActiveCount(),
                  timers_->ActiveCount(),
                  input_->FingerDownHandlerCount() + input_->FingerUpHandlerCount()};
}

Observable<Unit> World::EveryUpdate() { return Observable<Unit>::From(everyUpdate_); }

// Schedule is called when the stored function runs, not here. The function keeps a bare pointer to
// the timer system, so it must not run after this world is gone.
Observable<int64_t> World::Timer(float dueSeconds, float periodSeconds) {
  TimerSystem* timers = timers_.get();
  return Observable<int64_t>([timers, dueSeconds, periodSeconds](auto cb) {
    return timers->Schedule(dueSeconds, periodSeconds, std::move(cb));
  });
}

// A parent decides the scene, whatever `scene` says. Without either, the active scene is used, and
// if there is none a new one is created.
SceneObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
  TRACER_ASSERT(!parent || &parent->GetSceneObject().GetWorld() == this,
                "World::CreateObject: the parent belongs to another world");
  if (parent) scene = parent->GetSceneObject().GetScene();
  if (!scene) scene = scenes_->ActiveScene();
  if (!scene) scene = &scenes_->CreateScene("Scene");
  auto* obj = new SceneObject(*this, scene, std::move(name));
  obj->worldSlot_ = objects_.size();
  objects_.emplace_back(obj);
  if (parent) {
    obj->transform_->parent_ = parent;
    parent->children_.push_back(obj->transform_);
  }
  // Inside a construction scope the object is only noted for EndConstruction. Outside one it is
  // activated before this returns.
  if (constructionDepth_ > 0) {
    constructed_.emplace_back(obj);
  } else {
    obj->constructed_ = true;
    obj->RefreshActive();
  }
  return *obj;
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
  TRACER_ASSERT(constructionDepth_ > 0, "World::EndConstruction without a BeginConstruction");
  // An End without a Begin leaves the depth at 0, and the End of a nested scope only lowers it.
  if (constructionDepth_ <= 0 || --constructionDepth_ > 0) return;
  std::vector<Ref<SceneObject>> batch;
  // The batch is taken out first, because waking objects may open a new scope that fills
  // constructed_ again.
  batch.swap(constructed_);
  // The whole batch is marked before any of it wakes, so no member wakes while another still
  // counts as unfinished.
  for (auto& r : batch)
    if (SceneObject* o = r.Get()) o->constructed_ = true;
  // Wake each tree from its top: a batch member whose parent was already live, or a root.
  for (auto& r : batch) {
    SceneObject* o = r.Get();
    if (!o) continue;
    Transform* p = o->transform_->Parent();
    // With A, its child B, and C under a live object, A and C are refreshed here and B is left to
    // A's refresh.
    const bool topOfBatch =
        !p || std::none_of(batch.begin(), batch.end(), [p](const Ref<SceneObject>& b) {
          return b.Get() == &p->GetSceneObject();
        });
    if (topOfBatch) o->RefreshActive();
  }
}

// Clones the tree first and remaps references afterwards, because a field may point to an object
// that is cloned later, so idMap is complete only at the end. Called inside an outer construction
// scope, the copy stays dormant until that scope ends.
SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
  std::vector<std::pair<ObjectId, ObjectId>> idMap;
  std::vector<Component*> copies;
  BeginConstruction();
  std::function<SceneObject&(const SceneObject&, Transform*)> clone =
      [&](const SceneObject& src, Transform* under) -> SceneObject& {
    SceneObject& dst = CreateObject(src.Name(), under, under ? nullptr : scenes_->ActiveScene());
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    const Transform& st = src.GetTransform();
    dst.transform_->localPosition_ = st.localPosition_;
    dst.transform_->localRotation_ = st.localRotation_;
    dst.transform_->localScale_ = st.localScale_;
    idMap.emplace_back(src.Id(), dst.Id());
    idMap.emplace_back(st.Id(), dst.transform_->Id());
    for (const auto& c : src.components_) {
      // CreateObject has already given the copy its own transform, so only the other components
      // are added.
      if (c.get() == src.transform_ || c->destroyPending_) continue;
      Component* copy = dst.AddComponent(*c->type_);
      if (!copy) continue;
      copy->enabled_ = c->enabled_;
      copy->RefreshActiveAndEnabled();
      for (const FieldInfo& f : c->type_->fields)
        if (f.copy) f.copy(*copy, *c);
      idMap.emplace_back(c->Id(), copy->Id());
      copies.push_back(copy);
    }
    for (const Transform* child : st.children_) clone(child->GetSceneObject(), dst.transform_);
    return dst;
  };
  SceneObject& root = clone(original, parent);
  if (!parent) {
    // A copy at the root keeps the original's place in the world.
    root.transform_->localPosition_ = original.GetTransform().Position();
    root.transform_->localRotation_ = original.GetTransform().Rotation();
  }
  // The local pose was written straight into the fields, so the root is marked dirty by hand. The
  // flag is cleared first so that MarkDirty does not meet a root that already counts as dirty.
  root.transform_->dirty_ = false;
  root.transform_->MarkDirty();
  const PairRemap remap(idMap);
  for (Component* c : copies)
    for (const FieldInfo& f : c->type_->fields)
      if (f.remap) f.remap(*c, remap);
  EndConstruction();
  return root;
}

SceneObject& World::Instantiate(const SceneObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
  BeginConstruction();  // place it before anything wakes up
  // The inner scope takes the depth from 1 to 2 and back to 1, so nothing wakes until the End
  // below.
  SceneObject& copy = Instantiate(original, parent);
  copy.GetTransform().SetPositionAndRotation(position, rotation);
  EndConstruction();
  return copy;
}

void World::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  // destroyPending_ is not set here, so a second call before the flush adds a second entry; the
  // flush checks again.
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Warningf(
        "World: a Transform cannot be destroyed on its own, {}, destroy the object instead",
        component->GetSceneObject().ToString());
    return;
  }
  componentDestroyQueue_.emplace_back(component);
}

// The update list keeps each entry's flag in the lowest bit of the component's address.
static_assert(alignof(Component) > 1);

void World::ComponentAdded(Component& c) {
  if (c.type_ && c.type_->hasUpdate) {
    c.updateSlot_ = updateList_.size();
    updateList_.emplace_back(&c, false);  // not started yet
  }
}

void World::QueueStart(Component& c) {
  // startQueued_ keeps a component that is switched on and off several times from being queued
  // twice.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

void World::RunStarts() {
  // Components that become active during a Start join this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    // Cleared before the check, so a component that is inactive now drops out and can be queued
    // again later.
    c->startQueued_ = false;
    if (c->started_ || !c->IsActiveAndEnabled()) continue;
    // Set before Start is called, so a QueueStart from within it returns at once.
    c->started_ = true;
    RefreshUpdateFlag(*c);
    c->Start();
  }
  startQueue_.clear();
}

void World::RunUpdates() {
  // Components added during this pass have not started yet, so the count is fixed up front.
  // An Update may grow the list, so each entry is read through the vector, never kept.
  const size_t count = updateList_.size();
  // The flag is read when the entry's turn comes, so changes made earlier in the pass count. A
  // dropped entry holds null with the flag clear and is passed over.
  for (size_t i = 0; i < count; ++i)
    if (updateList_[i].Updates()) updateList_[i].GetComponent()->Update();
}

void World::DestroyNow(SceneObject& root) {
  // Pre-order list of the subtree.
  std::vector<SceneObject*> tree{&root};
  // The list grows while it is read. Root A with children B and C, and D under B, gives A, B, C,
  // D: parents always come before their children.
  for (size_t i = 0; i < tree.size(); ++i) {
    tree[i]->destroyPending_ = true;
    for (Transform* c : tree[i]->transform_->children_) tree.push_back(&c->GetSceneObject());
  }
  if (root.activeInHierarchy_) {
    for (SceneObject* o : tree) {
      o->activeInHierarchy_ = false;
      o->RefreshComponentStates();
      o->NotifyDeactivated();
    }
  }
  // Backwards, so children get OnDestroy before their parents. Components that never awoke get
  // none.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    SceneObject* o = *it;
    for (auto& c : o->components_) {
      c->destroyPending_ = true;
      c->RefreshActiveAndEnabled();
      if (c->awoken_ && c.get() != o->transform_) c->OnDestroy();
    }
    o->subscriptions_.clear();  // disposes each
  }
  // Only the root is unlinked, since the links below it go away with the tree.
  if (Transform* p = root.transform_->parent_) std::erase(p->children_, root.transform_);
  root.transform_->parent_ = nullptr;
  std::vector<std::size_t> slots;
  slots.reserve(tree.size());
  for (SceneObject* o : tree) {
    // Done while the components still exist, since the update list holds bare addresses. The slots
    // are collected now because the objects are freed below.
    for (auto& c : o->components_) DropFromUpdates(*c);
    slots.push_back(o->worldSlot_);
  }
  // Freed in creation order, as the whole list used to be swept.
  std::sort(slots.begin(), slots.end());
  // Emptying a slot instead of erasing it keeps every other object's worldSlot_ valid.
  for (const std::size_t slot : slots) objects_[slot].reset();
  objectsHaveHoles_ = true;
}

void World::CompactObjects() {
  if (!objectsHaveHoles_) return;
  std::erase(objects_, nullptr);
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = i;
  objectsHaveHoles_ = false;
}

void World::DropFromUpdates(Component& c) {
  if (c.updateSlot_ == Component::kNoUpdateSlot) return;
  // The entry is emptied only if it still belongs to this component.
  if (c.updateSlot_ < updateList_.size() && updateList_[c.updateSlot_].GetComponent() == &c) {
    updateList_[c.updateSlot_] = {nullptr, false};
    updateListHasHoles_ = true;
  }
  c.updateSlot_ = Component::kNoUpdateSlot;
}

void World::RefreshUpdateFlag(const Component& c) {
  if (c.updateSlot_ < updateList_.size())
    updateList_[c.updateSlot_].SetUpdates(c.started_ && c.activeAndEnabled_);
}

void World::FlushDestroyed() {
  // OnDisable and OnDestroy may queue more, so this repeats until both queues are empty. Each
  // round works on swapped-out lists, which those callbacks cannot change.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c || c->destroyPending_) continue;
      SceneObject& owner = c->GetSceneObject();
      // OnDisable comes before OnDestroy, and only if the component had been told it was enabled.
      // Clearing the flag first keeps the refresh below from finding it still set.
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->OnDisable();
      }
      c->destroyPending_ = true;
      c->RefreshActiveAndEnabled();
      if (c->awoken_) c->OnDestroy();
      DropFromUpdates(*c);
      std::erase_if(owner.components_,
                    [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Ref<SceneObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& r : objs)
      if (SceneObject* o = r.Get(); o && !o->destroyPending_) DestroyNow(*o);
  }
  CompactObjects();
  if (updateListHasHoles_) {
    // Closing [A, empty, C] to [A, C] moves C from slot 2 to 1, so every updateSlot_ is written
    // again.
    std::erase_if(updateList_, [](const UpdateEntry& e) { return e.GetComponent() == nullptr; });
    for (std::size_t i = 0; i < updateList_.size(); ++i)
      updateList_[i].GetComponent()->updateSlot_ = i;
    updateListHasHoles_ = false;
  }
}

std::vector<SceneObject*> World::RootObjects(const Scene& scene) const {
  std::vector<SceneObject*> out;
  // Empty slots are checked for, since this may be called while a destroy is under way.
  for (const auto& o : objects_)
    if (o && o->scene_ == &scene && !o->transform_->parent_ && !o->destroyPending_)
      out.push_back(o.get());
  return out;
}

}  // namespace Engine
