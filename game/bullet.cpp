#include "game/bullet.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/bullet_pooling.h"
#include "game/finite_or.h"
#include "game/game_configs.h"

namespace GameAssets::Scripts {
namespace {

// colorIndex held to a list of `size` entries (size > 0).
std::size_t HeldIndex(int colorIndex, std::size_t size) {
  if (colorIndex < 0) return 0;
  const auto index = static_cast<std::size_t>(colorIndex);
  return index < size ? index : size - 1;
}

}  // namespace

void Bullet::ReserveTrailColors() {
  if (!configs) return;
  std::size_t longest = 0;
  for (const Engine::Gradient& tier : configs->BulletTrailColors())
    longest = std::max(longest, tier.Keys().size());
  trailColors.ReserveKeys(longest);
  if (Engine::TrailRenderer* drawn = trail.Get()) drawn->colorGradient.ReserveKeys(longest);
}

void Bullet::Move(float newValue, float speed, int colorIndex) {
  value = newValue;
  if (configs) {
    // Tiers come from GetBulletTier and fit the lists as configured; a shorter list still
    // colours the bullet with its last entry rather than reading past it.
    const auto& materials = configs->BulletMaterials();
    if (!materials.empty() && renderer)
      renderer->color = materials[HeldIndex(colorIndex, materials.size())];
    const auto& trails = configs->BulletTrailColors();
    if (!trails.empty()) trailColors = trails[HeldIndex(colorIndex, trails.size())];
  }
  // Copying into the same trail reuses its key storage, so a shot allocates nothing.
  if (trail) trail->colorGradient = trailColors;
  Dispose();

  const GameConfigs& tuning = GameConfigs::Or(configs);
  const float minRange = tuning.MinFireRange();
  const float maxRange = tuning.MaxFireRange();
  // A range that is not a finite number (damaged content or saved data) reads as the shortest.
  const float wanted = fireRangeValue ? FiniteOr(fireRangeValue->Value(), minRange) : minRange;
  float range = wanted;
  if (range > maxRange) range = maxRange;
  if (range < minRange) range = minRange;

  Engine::Transform& transform = GetTransform();
  dir = transform.Position() + transform.Forward() * range;
  Engine::Ref<Bullet> self(this);
  tween = Engine::Tweens::Move(transform, dir, speed)
              .SetSpeedBased()
              .SetEase(Engine::Ease::Linear)
              .OnComplete([self] {
                if (Bullet* bullet = self.Get()) bullet->Destroy();
              });
}

void Bullet::Destroy() {
  Dispose();
  if (BulletPooling* pool = BulletPooling::Instance()) {
    pool->Destroy(this);
  } else {
    // A bullet outside any pool (its pool is gone with its scene) still stops where it is.
    GetSceneObject().SetActive(false);
  }
}

void Bullet::OnDisable() {
  if (BulletPooling* owner = pool.Get()) owner->NoteMaybeFree(poolIndex);
}

void Bullet::Dispose() {
  trailStart = GetTransform().Position();
  if (trail) trail->Clear();
  tween.Kill(false);
  tween = Engine::Tween();
}

}  // namespace GameAssets::Scripts
