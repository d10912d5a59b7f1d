#pragma once
// BaseGameEvent: the common base of every event channel, so that one field can hold a channel of
// any kind. Channels are assets: one exists per happening for the whole run, shared by the
// raising field and every receiving field.

#include "engine/core/shared_asset.h"

namespace Framework::EventSystem {

class BaseGameEvent : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "BaseGameEvent";
};

}  // namespace Framework::EventSystem
