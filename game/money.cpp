#include "game/money.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "framework/utilities/game_func.h"
#include "framework/utilities/pooling_system.h"
#include "game/game_configs.h"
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

void Money::Awake() {
  std::string problems;
  if (!configs) problems += ", no configs";
  if (!upgradeConfigs) problems += ", no upgradeConfigs";
  if (!currency) problems += ", no currency";
  if (!hapticFeedback) problems += ", no hapticFeedback";
  if (!collider) problems += ", no collider";
  if (configs && upgradeConfigs && ComputeAmount() <= 0)
    problems += fmt::format(", an amount of {} x {} that is not above 0", configs->MoneyValue(),
                            upgradeConfigs->Income().GetValue());
  if (!problems.empty()) {
    const Engine::Scene* scene = GetSceneObject().GetScene();
    Engine::Log::Warningf(
        "Money: {}, object '{}' in scene '{}', it pays nothing without configs, "
        "upgradeConfigs, currency and an amount above 0",
        problems.substr(2), GetSceneObject().Name(), scene ? scene->Name() : "");
  }
}

void Money::OnTriggerEnter(Engine::Collider& other) {
  if (collected || !other.GetSceneObject().CompareTag(kPlayerTag)) return;
  collected = true;
  if (Engine::Collider* trigger = collider.Get()) trigger->SetEnabled(false);
  if (hapticFeedback) hapticFeedback->Haptic(Framework::Utilities::HapticKind::LightImpact);

  amount = currency ? ComputeAmount() : 0.0f;
  if (amount > 0) {
    if (UIHudSpawner* hud = UIHudSpawner::Instance()) {
      // Built by appending: GCC 12 at -O3 misreads a literal + string chain as an overlapping copy.
      std::string gain("+");
      gain += GameFunc::FormatCurrency(amount, 3);
      gain += '$';
      hud->SpawnText(other.GetTransform().Position() + kTextOffset, gain, kTextColor, kTextDuration,
                     kTextSize);
    }
    currency->AddCurrency(amount);
    AddToRunEarnings(amount);
  }

  if (PoolingSystem* pool = PoolingSystem::Instance())
    pool->InstantiateItem(kClaimFX, GetTransform().Position());

  shrink.Kill(false);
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
  return std::isfinite(value) && value > 0 ? value : 0.0f;
}

void Money::AddToRunEarnings(float) {
  // The game flow component that keeps the run's earnings is not part of the game yet; the
  // wallet already holds the money, and the earnings are added here once it is.
}

}  // namespace GameAssets::Scripts
