#pragma once
// Money: a bundle of money on the road that the character collects by running into it. Pickups
// stand in the levels and lie hidden in the finish zone's brick walls, inactive until a wall
// bursts. Collecting one pays moneyValue times the income upgrade's multiplier into the wallet at
// once, shows the gain as a green floating text beside the character, plays the "ClaimFX" effect
// of the pool where the pickup stood and shrinks the pickup away. A pickup is collected once.
//
// Only a collider tagged "Player" collects it; bullets and everything else pass through.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/haptic_feedback.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class GameConfigs;
class UpgradeConfigs;

class Money final : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Money";
  template <class B>
  static void Reflect(B& b) {
    b.Field("configs", &Money::configs);
    b.Field("upgradeConfigs", &Money::upgradeConfigs);
    b.Field("hapticFeedback", &Money::hapticFeedback);
    b.Field("currency", &Money::currency);
    b.Field("collider", &Money::collider);
  }

  // Authored in content. Without the tuning record, the upgrades or the wallet a pickup pays
  // nothing (and shows no gain); without the haptic service it does not vibrate. Each of these,
  // and a moneyValue of 0 or below, is reported when the content loads (CheckContent).
  GameConfigs* configs = nullptr;            // moneyValue: one pickup's base amount
  UpgradeConfigs* upgradeConfigs = nullptr;  // its income item gives the multiplier
  Framework::Utilities::HapticFeedback* hapticFeedback = nullptr;
  Framework::Utilities::Currency* currency = nullptr;  // the wallet
  Engine::Ref<Engine::Collider> collider;              // the trigger; switched off once collected

  // The money granted by the last collection (0 before one, and when nothing could be paid).
  float amount = 0;

  float Amount() const { return amount; }
  // Whether the pickup has been collected.
  bool Collected() const { return collected; }

  // Reports a saved income level that leaves the pickup unable to pay (content cannot show it).
  void Awake() override;
  // At load: each reference content left empty, and a moneyValue of 0 or less.
  void CheckContent(Engine::ContentCheck& check) const;
  // A collider tagged "Player" collects the pickup: the collider goes off, a light haptic, the
  // amount is paid and shown 1.5 to the right of and 5 ahead of the character as
  // "+<amount>$", the claim effect plays and the pickup shrinks to a tenth in 0.25 s (in-back)
  // and switches off. Any other contact, and every contact after the first collection, is
  // ignored.
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  // moneyValue × the income multiplier, or 0 when it cannot be computed or is not above 0.
  float ComputeAmount() const;
  // Adds the collection to the run's earnings, which the win panel shows.
  void AddToRunEarnings(float collectedAmount);

  bool collected = false;
  Engine::Tween shrink;
};

}  // namespace GameAssets::Scripts
