#pragma once
// Singleton<T>: the base of a scene component that must exist once. T is the concrete component,
// declared as `class ScreenshotManager : public Singleton<ScreenshotManager>`.
//
// The instance is found lazily: Instance() returns the stored one, else the first active one in
// the loaded scenes, else a new one on a fresh object named "[Singleton] " + T's full type name
// (see full_type_name.h). A second T that wakes up while an instance lives destroys its whole
// scene object. Only the singleton bases write to the log; the lines below are the messages.

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/variables/full_type_name.h"

namespace Framework::Utilities {

template <class T>
class Singleton : public Engine::Component {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("KeepAcrossScenes", &Singleton::KeepAcrossScenes);
  }

  // The one instance, found or created on demand; nullptr while the application is quitting
  // (applicationIsQuitting) and none exists, and when no world is running at all.
  static T* Instance() {
    if (T* live = Live()) return live;
    Engine::World* world = Engine::World::CurrentOrNull();
    // Without a running world there is nothing to search and nowhere to create.
    if (!world) return nullptr;
    const std::string name = FullTypeName<T>();
    T* found = world->FindObjectOfType<T>();
    s_Instance = found;
    if (found) {
      Engine::Log::Info("[Singleton] Found instance of '" + name +
                        "': " + found->GetSceneObject().Name());
      return found;
    }
    if (applicationIsQuitting) {
      Engine::Log::Warning("[Singleton] IsQuitting Instance '" + name + "' is null, returning.");
      return nullptr;
    }
    Engine::SceneObject& object = world->CreateObject("[Singleton] " + name);
    T* made = object.AddComponent<T>();
    s_Instance = made;
    Engine::Log::Info("[Singleton] An instance of '" + name +
                      "' was created: " + object.ToString());
    return made;
  }

  // True when there is no instance or it has been destroyed.
  static bool IsInstanceNull() { return Live() == nullptr; }

  // Claims the instance slot, or destroys this duplicate's whole scene object (setting
  // m_IsDestroyed and skipping OnCreatedEvent). Override to extend; call this first.
  void Awake() override {
    T* current = Live();
    if (!current) {
      s_Instance = GetSceneObject().template GetComponent<T>();
      current = s_Instance.Get();
    }
    if (current != this) {
      m_IsDestroyed = true;
      GetSceneObject().GetWorld().Destroy(&GetSceneObject());
      return;
    }
    if (KeepAcrossScenes) setKeepAcrossScenes();
    OnCreatedEvent();
  }
  void Start() override {}
  void OnDisable() override {}
  void OnDestroy() override {}

  // Whether the instance survives the loading of other scenes (content sets it).
  bool KeepAcrossScenes = false;

 protected:
  // Runs at the end of Awake on the instance that stays.
  virtual void OnCreatedEvent() {}

  // Makes this object a root and moves it to the scene that survives loads.
  void setKeepAcrossScenes() {
    KeepAcrossScenes = true;
    Engine::Transform& transform = GetTransform();
    // Only whole trees survive loads, so the object must be its own root first.
    if (transform.Parent()) transform.SetParent(nullptr);
    GetSceneObject().GetWorld().Scenes().KeepAcrossLoads(GetSceneObject());
  }

  // Set by a derived class when the application shuts down, so Instance() stops creating.
  static inline bool applicationIsQuitting = false;
  // Set on a duplicate that destroys itself.
  bool m_IsDestroyed = false;

 private:
  // The stored instance while it lives (a destroyed one, even before the end-of-frame flush,
  // counts as none).
  static T* Live() {
    T* t = s_Instance.Get();
    return t && !t->IsDestroyed() && !t->GetSceneObject().IsDestroyed() ? t : nullptr;
  }

  static inline Engine::Ref<T> s_Instance;
};

}  // namespace Framework::Utilities
