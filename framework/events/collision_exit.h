#pragma once
// CollisionExit: raises when a solid collision with this object ends.

#include "framework/events/collision_event_raiser.h"

namespace Framework::EventSystem {

class CollisionExit : public CollisionEventRaiser {
 public:
  static constexpr const char* kTypeName = "CollisionExit";
  void OnCollisionExit(const Engine::Collision& other) override { RaiseIfTagMatches(other); }
};

}  // namespace Framework::EventSystem
