#pragma once
// DisabledRaiser: invokes its callback each time the component is disabled.

#include "engine/core/component.h"
#include "engine/data/bound_callback.h"

namespace Framework::EventSystem {

class DisabledRaiser : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "DisabledRaiser";
  template <class B>
  static void Reflect(B& b) {
    b.Field("onHappened", &DisabledRaiser::onHappened);
  }

  void OnDisable() override { onHappened.Invoke(); }

  Engine::BoundCallback onHappened;
};

}  // namespace Framework::EventSystem
