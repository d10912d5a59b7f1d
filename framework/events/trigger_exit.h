#pragma once
// TriggerExit: raises when another collider leaves this object's trigger.

#include "framework/events/trigger_event_raiser.h"

namespace Framework::EventSystem {

class TriggerExit : public TriggerEventRaiser {
 public:
  static constexpr const char* kTypeName = "TriggerExit";
  void OnTriggerExit(Engine::Collider& other) override { RaiseIfTagMatches(other); }
};

}  // namespace Framework::EventSystem
