#pragma once
// CollisionEventRaiser: the base of the solid-collision raisers (CollisionEnter, CollisionExit,
// CollisionStay). On its contact moment it invokes `onHappened` with the contact record when the
// object hit carries exactly `tag`; the default "Untagged" matches objects with no tag.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/data/bound_callback.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "framework/events/collision_game_event_proxy.h"
#include "framework/events/event_raiser.h"

namespace Framework::EventSystem {

class CollisionEventRaiser : public EventRaiser {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("onHappened", &CollisionEventRaiser::onHappened);
    b.Field("tag", &CollisionEventRaiser::tag);
  }

  // Invoked with the contact record on a matching contact.
  CollisionGameEventProxy::Event onHappened;
  // The tag the object hit must carry.
  std::string tag = Engine::kUntagged;

 protected:
  // Only the concrete contact kinds are made.
  CollisionEventRaiser() = default;

  void RaiseIfTagMatches(const Engine::Collision& other) {
    if (other.collider && other.collider->GetSceneObject().CompareTag(tag))
      onHappened.Invoke(other);
  }
};

}  // namespace Framework::EventSystem
