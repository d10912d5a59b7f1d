#pragma once
// TriggerStay: raises on every physics step while another collider stays in this object's
// trigger.

#include "framework/events/trigger_event_raiser.h"

namespace Framework::EventSystem {

class TriggerStay : public TriggerEventRaiser {
 public:
  static constexpr const char* kTypeName = "TriggerStay";
  void OnTriggerStay(Engine::Collider& other) override { RaiseIfTagMatches(other); }
};

}  // namespace Framework::EventSystem
