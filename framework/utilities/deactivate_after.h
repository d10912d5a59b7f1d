#pragma once
// DeactivateAfter: switches its object off a set time after each activation. Pooled effects
// ("ClaimFX", "EvolveUpFX", the upgrade bursts) carry it, so that a copy becomes free again for
// the pool when its effect has played instead of the pool growing with every use.

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace Framework::Utilities {

class DeactivateAfter : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "DeactivateAfter";
  template <class B>
  static void Reflect(B& b) {
    b.Field("seconds", &DeactivateAfter::seconds);
  }

  float seconds = 1.0f;  // unscaled, so an effect ends on time whatever the game's time scale

  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Tween pending;
};

}  // namespace Framework::Utilities
