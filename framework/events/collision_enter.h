#pragma once
// CollisionEnter: raises when a solid collision with this object begins.

#include "framework/events/collision_event_raiser.h"

namespace Framework::EventSystem {

class CollisionEnter : public CollisionEventRaiser {
 public:
  static constexpr const char* kTypeName = "CollisionEnter";
  void OnCollisionEnter(const Engine::Collision& other) override { RaiseIfTagMatches(other); }
};

}  // namespace Framework::EventSystem
