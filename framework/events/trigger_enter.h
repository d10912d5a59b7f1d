#pragma once
// TriggerEnter: raises when another collider enters this object's trigger.

#include "framework/events/trigger_event_raiser.h"

namespace Framework::EventSystem {

class TriggerEnter : public TriggerEventRaiser {
 public:
  static constexpr const char* kTypeName = "TriggerEnter";
  void OnTriggerEnter(Engine::Collider& other) override { RaiseIfTagMatches(other); }
};

}  // namespace Framework::EventSystem
