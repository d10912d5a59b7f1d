#pragma once
// World: owns the scenes and their objects, the clocks, streams, tweens, timers, physics, input
// and the preferences store, and runs one frame in a fixed order.
//
// Frame order (World::Step), the one place it is defined:
//   1. Input        fingers updated, finger-down / finger-up handlers called
//   2. SceneOps     scene loads and unloads asked for before this frame
//   3. Start        Start of components that became enabled and active since the last frame
//   4. Update       per-frame streams, then Update of components, in subscription / creation order
//   5. Tweens       tweens and delayed calls (delayed calls in unscaled time)
//   6. Timers       timer streams
//   7. Physics      bodies moved, trigger / collision enter, stay, exit callbacks
//   8. Flush        deferred Destroy, then the preferences store if dirty (at most once a second)
//   9. Render       windowed builds only, by the caller after Step returns
//
// Changes made by a callback during any step are safe: objects created during Update start next
// frame, destroyed ones disappear in step 8, disposed subscriptions never fire again.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/frame_policy.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/shared_asset.h"
#include "engine/core/time.h"
#include "engine/prefs/preferences_store.h"
#include "engine/streams/observable.h"
#include "engine/streams/subject.h"
#include "engine/streams/timer_system.h"

namespace Engine {

class TweenSystem;
class PhysicsWorld;
class InputSystem;
class Canvas;

enum class FramePhase { Input, SceneOps, Start, Update, Tweens, Timers, Physics, Flush };

struct WorldOptions {
  std::unique_ptr<PreferencesBackend> preferences;  // memory backend when empty
  // Wall clock for the preferences flush interval; tests pass a fake one.
  std::function<std::chrono::steady_clock::time_point()> clock;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that game code reaches through the static accessors. The newest live world is
  // current; destroying it makes the previous one current again.
  static World& Current() {
    // Game code reaches the world only from inside a running world.
    TRACER_ASSERT(current_, "World::Current: no world is running (use CurrentOrNull to ask)");
    return *current_;
  }
  static World* CurrentOrNull() { return current_; }

  // One frame with `realDeltaSeconds` of real time (see the frame order above).
  void Step(float realDeltaSeconds);
  // Fixed-step driver: `frames` frames of `deltaSeconds` each.
  void RunFrames(int frames, float deltaSeconds);
  // Flushes the preferences now (scene change, pause, focus loss and quit call this).
  void SavePreferencesNow();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  SceneManager& Scenes() { return *scenes_; }
  AssetDatabase& Assets() { return *assets_; }
  const AssetDatabase& Assets() const { return *assets_; }
  PreferencesStore& Prefs() { return *prefs_; }
  TweenSystem& Tweens() { return *tweens_; }
  TimerSystem& Timers() { return *timers_; }
  PhysicsWorld& Physics() { return *physics_; }
  // Colliders on layers a and b never meet (both ways): the build list's pairs, set by the
  // content loader without it reaching into the physics.
  void KeepLayersApart(int a, int b);
  InputSystem& Input() { return *input_; }
  // Frame rate, vertical sync and screen sleep as the game wants them (see frame_policy.h).
  FramePolicy& FramePacing() { return framePolicy_; }
  const FramePolicy& FramePacing() const { return framePolicy_; }
  // What is alive now, for leak checks across scene loads.
  struct Counters {
    uint32_t objects;       // every Object: scene objects, components, assets
    int64_t subscriptions;  // subscriptions not yet disposed (process-wide)
    int tweens;             // tweens and delayed calls still active
    size_t timers;          // timers still scheduled
    size_t fingerHandlers;  // finger-down and finger-up handlers
    friend bool operator==(const Counters&, const Counters&) = default;
  };
  Counters Count() const;

  // Per-frame stream: one item per frame in step 4, before the components' Update.
  Observable<Unit> EveryUpdate();
  // One item after dueSeconds of game time, then every periodSeconds if it is positive.
  Observable<int64_t> Timer(float dueSeconds, float periodSeconds = 0);

  // A new object at the root of `scene` (the active scene when null) or under `parent`.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
  // A copy of the original's whole tree with its components and their declared fields; refs
  // inside the copy point into the copy. The copy keeps the original's world pose when parent is
  // null, otherwise its local pose under the new parent. Awake / OnEnable run before it returns.
  SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                           const Quaternion& rotation, Transform* parent = nullptr);

  // Deferred to step 8 of the current frame; the object is usable until then.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // Objects made between Begin and End stay dormant (no Awake, OnEnable) until End, so that a
  // loader can fill fields and resolve references first. Nested scopes are fine.
  void BeginConstruction();
  void EndConstruction();

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || o->destroyPending_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      if (!o->scene_ || !o->scene_->IsLoaded()) continue;
      if (T* t = o->GetComponent<T>()) {
        if (includeInactive || t->Enabled()) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitObjectsOfType<T>(
        [&out](T& t) {
          out.push_back(&t);
          return true;
        },
        includeInactive);
    return out;
  }
  // The components FindObjectsOfType lists, in the same order, handed to `visit` one at a time
  // until it returns false; allocates nothing, for what asks every frame.
  template <class T, class Visit>
  void VisitObjectsOfType(Visit&& visit, bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || o->destroyPending_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      for (const auto& c : o->Components()) {
        T* t = SceneObject::As<T>(*c);
        if (!t || c->IsDestroyed() || !(includeInactive || t->Enabled())) continue;
        if (!visit(*t)) return;
      }
    }
  }
  // Every live object, in creation order.
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  std::vector<SceneObject*> RootObjects(const Scene& scene) const;
  // The screen UI's enabled canvases, in their objects' creation order; each Canvas enters and
  // leaves it itself (see Canvas::EnabledIn).
  std::vector<const Canvas*>& UiCanvases() { return uiCanvases_; }
  const std::vector<const Canvas*>& UiCanvases() const { return uiCanvases_; }

  // Test hook: called at the start of each step of the frame.
  void SetPhaseObserver(std::function<void(FramePhase)> observer) {
    phaseObserver_ = std::move(observer);
  }

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Component;

  void Phase(FramePhase p) {
    if (phaseObserver_) phaseObserver_(p);
  }
  void RunStarts();
  void RunUpdates();
  void FlushDestroyed();
  // Destroys the object's tree at once. Its slots in the object list are left empty until
  // CompactObjects, so that destroying many trees in one go costs each tree only its own size.
  void DestroyNow(SceneObject& object);
  void CompactObjects();
  void DropFromUpdates(Component& c);
  void RefreshUpdateFlag(const Component& c);
  void QueueStart(Component& c);
  void RegisterUpdate(Component& c);
  void ComponentAdded(Component& c);
  void FinishConstruction(SceneObject& object);

  Time time_;
  FramePolicy framePolicy_;
  // First of the members, so that it outlives every object and asset a canvas may sit on.
  std::vector<const Canvas*> uiCanvases_;
  std::function<std::chrono::steady_clock::time_point()> clock_;
  std::unique_ptr<PreferencesStore> prefs_;
  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<TimerSystem> timers_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<SceneManager> scenes_;
  Subject<Unit> everyUpdate_;

  // Creation order. Emptied slots (objects destroyed in the middle of a batch) are closed by
  // CompactObjects before anything outside the world can look.
  std::vector<std::unique_ptr<SceneObject>> objects_;
  bool objectsHaveHoles_ = false;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Ref<Component>> startQueue_;
  // One entry per component with an Update, in creation order; emptied on destroy and compacted
  // in step 8. Its flag mirrors "started, enabled and active" so that the update pass neither
  // reads a sleeping component nor its object. An entry is eight bytes, the component's address
  // with the flag in its lowest bit (always clear in a component's address), so that a large
  // level's list takes half the memory traffic of an address and a separate flag.
  class UpdateEntry {
   public:
    UpdateEntry(Component* c, bool updates)
        : bits_(reinterpret_cast<std::uintptr_t>(c) | (updates ? 1u : 0u)) {}
    Component* GetComponent() const {
      return reinterpret_cast<Component*>(bits_ & ~std::uintptr_t{1});
    }
    bool Updates() const { return (bits_ & 1u) != 0; }
    void SetUpdates(bool updates) { bits_ = (bits_ & ~std::uintptr_t{1}) | (updates ? 1u : 0u); }

   private:
    std::uintptr_t bits_;
  };
  std::vector<UpdateEntry> updateList_;
  bool updateListHasHoles_ = false;
  int constructionDepth_ = 0;
  std::vector<Ref<SceneObject>> constructed_;
  std::function<void(FramePhase)> phaseObserver_;
  World* previousCurrent_ = nullptr;
  static inline World* current_ = nullptr;
  bool shuttingDown_ = false;
};

// Shortcuts used by game code: they act on the world the object lives in.
inline void Destroy(SceneObject* object) {
  if (object) object->GetWorld().Destroy(object);
}
inline void Destroy(Component* component) {
  if (component) component->GetWorld().Destroy(component);
}

}  // namespace Engine
