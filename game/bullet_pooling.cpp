#include "game/bullet_pooling.h"

#include <bit>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/bullet.h"
#include "game/game_configs.h"

namespace GameAssets::Scripts {

void BulletPooling::Awake() {
  instance = this;
  pooledItems.clear();
  maybeFree.clear();
  tracked = 0;
  if (count < 1) return;
  pooledItems.reserve(static_cast<std::size_t>(count));
  maybeFree.reserve((static_cast<std::size_t>(count) + 63) / 64);
  for (int i = 0; i < count; ++i)
    if (!AddCopy()) break;  // no template: a second try would fail the same way
}

void BulletPooling::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

Bullet* BulletPooling::Instantiate(const Engine::Vector3& position,
                                   const Engine::Quaternion& rotation) {
  Bullet* bullet = GetPooled();
  if (!bullet) return nullptr;
  // Placed while still inactive, so its trigger joins the physics world at the muzzle and never
  // sweeps along the jump from where the bullet last stopped.
  bullet->GetTransform().SetPositionAndRotation(position, rotation);
  bullet->GetSceneObject().SetActive(true);
  return bullet;
}

void BulletPooling::Destroy(Bullet* bullet) {
  if (bullet) bullet->GetSceneObject().SetActive(false);
}

namespace {

bool IsFreeCopy(const Bullet* bullet) {
  return bullet && !bullet->IsDestroyed() && !bullet->GetSceneObject().IsDestroyed() &&
         !bullet->GetSceneObject().ActiveInHierarchy();
}

}  // namespace

Bullet* BulletPooling::GetPooled() {
  if (tracked != pooledItems.size()) {
    for (const auto& item : pooledItems)
      if (Bullet* bullet = item.Get(); IsFreeCopy(bullet)) return bullet;
    return AddCopy();
  }
  for (std::size_t word = 0; word < maybeFree.size(); ++word) {
    for (uint64_t bits = maybeFree[word]; bits != 0; bits &= bits - 1) {
      const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      Bullet* bullet = pooledItems[index].Get();
      if (IsFreeCopy(bullet)) return bullet;
      // Gone for good, or in flight and going to say when it stops. A copy active with its
      // Bullet disabled would stop without a word, so its bit stays.
      if (!bullet || bullet->IsDestroyed() || bullet->GetSceneObject().IsDestroyed() ||
          bullet->IsActiveAndEnabled())
        maybeFree[word] &= ~(uint64_t{1} << (index % 64));
    }
  }
  return AddCopy();
}

void BulletPooling::NoteMaybeFree(std::size_t index) {
  if (index >= tracked) return;
  maybeFree[index / 64] |= uint64_t{1} << (index % 64);
}

Bullet* BulletPooling::AddCopy() {
  const Engine::SceneObject* prefab = configs ? configs->BulletPrefab().Get() : nullptr;
  if (!prefab || !prefab->GetComponent<Bullet>()) return nullptr;
  Engine::SceneObject& copy = GetSceneObject().GetWorld().Instantiate(*prefab, &GetTransform());
  copy.SetActive(false);
  Bullet* bullet = copy.GetComponent<Bullet>();
  bullet->ReserveTrailColors();
  const std::size_t index = pooledItems.size();
  pooledItems.emplace_back(bullet);
  bullet->pool = this;
  bullet->poolIndex = index;
  if (tracked == index) {
    tracked = index + 1;
    if (maybeFree.size() < (tracked + 63) / 64) maybeFree.push_back(0);
    NoteMaybeFree(index);
  }
  return bullet;
}

}  // namespace GameAssets::Scripts
