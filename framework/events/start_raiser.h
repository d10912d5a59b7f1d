#pragma once
// StartRaiser: invokes its callback once, when the component starts, before its first frame.

#include "engine/core/component.h"
#include "engine/data/bound_callback.h"

namespace Framework::EventSystem {

class StartRaiser : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "StartRaiser";
  template <class B>
  static void Reflect(B& b) {
    b.Field("onHappened", &StartRaiser::onHappened);
  }

  void Start() override { onHappened.Invoke(); }

  Engine::BoundCallback onHappened;
};

}  // namespace Framework::EventSystem
