#pragma once
// EventRaiser: the common base of the contact raisers, components that invoke a content-bound
// callback when a physics contact of one kind happens with an object of a given tag.

#include "engine/core/component.h"

namespace Framework::EventSystem {

class EventRaiser : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "EventRaiser";
};

}  // namespace Framework::EventSystem
