#pragma once
// CollisionStay: raises on every physics step while a solid collision with this object lasts.

#include "framework/events/collision_event_raiser.h"

namespace Framework::EventSystem {

class CollisionStay : public CollisionEventRaiser {
 public:
  static constexpr const char* kTypeName = "CollisionStay";
  void OnCollisionStay(const Engine::Collision& other) override { RaiseIfTagMatches(other); }
};

}  // namespace Framework::EventSystem
