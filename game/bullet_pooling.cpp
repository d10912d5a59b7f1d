#include "game/bullet_pooling.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/bullet.h"
#include "game/game_configs.h"

namespace GameAssets::Scripts {

void BulletPooling::Awake() {
  instance = this;
  pooledItems.clear();
  if (count < 1) return;
  pooledItems.reserve(static_cast<std::size_t>(count));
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

Bullet* BulletPooling::GetPooled() {
  for (const auto& item : pooledItems) {
    Bullet* bullet = item.Get();
    if (bullet && !bullet->IsDestroyed() && !bullet->GetSceneObject().IsDestroyed() &&
        !bullet->GetSceneObject().ActiveInHierarchy())
      return bullet;
  }
  return AddCopy();
}

Bullet* BulletPooling::AddCopy() {
  const Engine::SceneObject* prefab = configs ? configs->BulletPrefab().Get() : nullptr;
  if (!prefab || !prefab->GetComponent<Bullet>()) return nullptr;
  Engine::SceneObject& copy = GetSceneObject().GetWorld().Instantiate(*prefab, &GetTransform());
  copy.SetActive(false);
  Bullet* bullet = copy.GetComponent<Bullet>();
  bullet->ReserveTrailColors();
  pooledItems.emplace_back(bullet);
  return bullet;
}

}  // namespace GameAssets::Scripts
