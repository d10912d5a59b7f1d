#pragma once
// TriggerEventRaiser: the base of the trigger contact raisers (TriggerEnter, TriggerExit,
// TriggerStay). On its contact moment it invokes `onHappened` with the other collider when that
// collider's object carries exactly `tag`; the default "Untagged" matches objects with no tag.

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/data/bound_callback.h"
#include "engine/physics/collider.h"
#include "framework/events/event_raiser.h"
#include "framework/events/trigger_game_event_proxy.h"

namespace Framework::EventSystem {

class TriggerEventRaiser : public EventRaiser {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("onHappened", &TriggerEventRaiser::onHappened);
    b.Field("tag", &TriggerEventRaiser::tag);
  }

  // Adds a code callback to onHappened, after the content-bound ones; the id removes it again.
  Engine::CallbackListenerId AddListener(std::function<void(Engine::Collider*)> callback) {
    return onHappened.AddListener(
        [callback = std::move(callback)](Engine::Collider* const& other) { callback(other); });
  }
  void RemoveListener(Engine::CallbackListenerId id) { onHappened.RemoveListener(id); }

  // Invoked with the other collider on a matching contact.
  TriggerGameEventProxy::Event onHappened;
  // The tag the other object must carry.
  std::string tag = Engine::kUntagged;

 protected:
  // Only the concrete contact kinds are made.
  TriggerEventRaiser() = default;

  void RaiseIfTagMatches(Engine::Collider& other) {
    if (other.GetSceneObject().CompareTag(tag)) onHappened.Invoke(&other);
  }
};

}  // namespace Framework::EventSystem
