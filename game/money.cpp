/*
 * Pays out a pickup on the player's first contact and then shrinks it away. OnTriggerEnter latches
 * the contact, takes the payout from ComputeAmount, and only for a positive amount shows the text
 * and credits both the wallet and the run's earnings. The effect and the shrink follow even when
 * nothing is paid, so a pickup with missing references still disappears. Awake runs the same
 * calculation to warn early.
 */
#include "game/money.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/data/content_check.h"
#include "engine/tween/tweens.h"
#include "framework/utilities/game_func.h"
#include "framework/utilities/pooling_system.h"
#include "game/game_configs.h"
#include "game/game_status_handler.h"
#include "game/ui/ui_hud_spawner.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts {
namespace {

constexpr const char* kPlayerTag = "Player";
constexpr const char* kClaimFX = "ClaimFX";
// The gain is shown beside the character rather than on it, so the character does not hide it.
const Engine::Vector3 kTextOffset{1.5f, 0, 5};
const Engine::Color kTextColor{0, 1, 0, 1};
constexpr float kTextDuration = 2;
constexpr int kTextSize = 80;
constexpr float kShrinkScale = 0.1f;
constexpr float kShrinkDuration = 0.25f;

}  // namespace

// Causes that CheckContent reports are filtered out first, and the null tests must precede
// MoneyValue().
void Money::Awake() {
  // The one cause content cannot show: the saved income level gives a multiplier of 0 or less.
  if (!configs || !upgradeConfigs || !(configs->MoneyValue() > 0) || ComputeAmount() > 0) return;
  const Engine::Scene* scene = GetSceneObject().GetScene();
  Engine::Log::Warningf(
      "Money: an income multiplier of {} that is not above 0, object '{}' in scene '{}', it pays "
      "nothing",
      upgradeConfigs->Income().GetValue(), GetSceneObject().Name(), scene ? scene->Name() : "");
}

void Money::CheckContent(Engine::ContentCheck& check) const {
  if (!configs) check.Warning("configs", "no configs", "it pays nothing");
  if (!upgradeConfigs) check.Warning("upgradeConfigs", "no upgradeConfigs", "it pays nothing");
  if (!currency) check.Warning("currency", "no currency", "it pays nothing");
  if (!hapticFeedback) check.Warning("hapticFeedback", "no hapticFeedback", "no vibration");
  if (!collider) check.Warning("collider", "no collider", "its trigger stays on");
  // The negated comparison also catches a NaN moneyValue, which a test for <= 0 would let through.
  if (configs && !(configs->MoneyValue() > 0))
    check.Warning(
        "configs",
        fmt::format("the moneyValue of its configs, {}, is not above 0", configs->MoneyValue()),
        "it pays nothing");
}

void Money::OnTriggerEnter(Engine::Collider& other) {
  if (collected || !other.GetSceneObject().CompareTag(kPlayerTag)) return;
  // Set before any payment, so a further contact during the shrink cannot pay again, even with no
  // collider to switch off.
  collected = true;
  if (Engine::Collider* trigger = collider.Get()) trigger->SetEnabled(false);
  if (hapticFeedback) hapticFeedback->Haptic(Framework::Utilities::HapticKind::LightImpact);

  // A missing wallet forces 0 here, which is what lets the block below use currency without a null
  // test.
  amount = currency ? ComputeAmount() : 0.0f;
  if (amount > 0) {
    if (UIHudSpawner* hud = UIHudSpawner::Instance()) {
      // Built by appending: GCC 12 at -O3 misreads "+" + string as an overlapping copy.
      std::string text = "+";
      text += GameFunc::FormatCurrency(amount, 3);
      text += "$";
      hud->SpawnText(other.GetTransform().Position() + kTextOffset, text, kTextColor, kTextDuration,
                     kTextSize);
    }
    currency->AddCurrency(amount);
    AddToRunEarnings(amount);
  }

  if (PoolingSystem* pool = PoolingSystem::Instance())
    pool->InstantiateItem(kClaimFX, GetTransform().Position());

  shrink.Kill(false);
  // The pickup can be gone before the shrink ends, so the completion goes through a Ref and checks
  // it instead of using a raw this.
  Engine::Ref<Money> self(this);
  shrink = Engine::Tweens::Scale(GetTransform(), kShrinkScale, kShrinkDuration)
               .SetEase(Engine::Ease::InBack)
               .OnComplete([self] {
                 if (Money* money = self.Get()) money->GetSceneObject().SetActive(false);
               });
}

float Money::ComputeAmount() const {
  if (!configs || !upgradeConfigs) return 0;
  const float value = configs->MoneyValue() * upgradeConfigs->Income().GetValue();
  // A moneyValue of 10 and a multiplier of 1.5 pay 15; a multiplier of -1, or a product that is
  // infinite or NaN, gives 0, which keeps such values out of the wallet and the earnings.
  return std::isfinite(value) && value > 0 ? value : 0.0f;
}

void Money::AddToRunEarnings(float value) {
  if (GameStatusHandler* flow = GameStatusHandler::Instance()) flow->collectCurrency += value;
}

}  // namespace GameAssets::Scripts
