#pragma once
// CreatedRaiser: invokes its callback once, when the component is created (wakes up).

#include "engine/core/component.h"
#include "engine/data/bound_callback.h"

namespace Framework::EventSystem {

class CreatedRaiser : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "CreatedRaiser";
  template <class B>
  static void Reflect(B& b) {
    b.Field("onHappened", &CreatedRaiser::onHappened);
  }

  void Awake() override { onHappened.Invoke(); }

  Engine::BoundCallback onHappened;
};

}  // namespace Framework::EventSystem
