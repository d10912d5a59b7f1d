#pragma once
// EnabledRaiser: invokes its callback each time the component is enabled.

#include "engine/core/component.h"
#include "engine/data/bound_callback.h"

namespace Framework::EventSystem {

class EnabledRaiser : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "EnabledRaiser";
  template <class B>
  static void Reflect(B& b) {
    b.Field("onHappened", &EnabledRaiser::onHappened);
  }

  void OnEnable() override { onHappened.Invoke(); }

  Engine::BoundCallback onHappened;
};

}  // namespace Framework::EventSystem
