#pragma once
// BulletPooling: the gun's own pool of bullets. When it wakes it makes `count` inactive copies of
// GameConfigs::bulletPrefab under its own object, so that firing only activates bullets that
// already exist; a request with every bullet in flight adds one more (the pool has no upper
// limit). It owns its bullets for the life of the scene and never destroys one: a bullet is free
// when it exists and is not active in the hierarchy. One lives in the main scene and is reached
// through Instance().

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/field_range.h"
#include "engine/math/math.h"
#include "game/game_configs.h"

namespace GameAssets::Scripts {

class Bullet;

class BulletPooling : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "BulletPooling";
  // The pool is filled at start-up; beyond this many bullets the start would stall.
  static constexpr int kMaxCount = 5000;
  template <class B>
  static void Reflect(B& b) {
    b.Field("configs", &BulletPooling::configs);
    b.Field("count", &BulletPooling::count, Engine::FieldRange{.max = kMaxCount});
  }

  // The pool of the main scene; nullptr before one woke up and after it was destroyed.
  static BulletPooling* Instance() { return instance.Get(); }

  // Authored in content.
  GameConfigs* configs = nullptr;  // gives bulletPrefab, the template
  int count = 100;                 // bullets made in advance; 0 or less makes none

  // Every bullet this pool ever made, in creation order.
  std::vector<Engine::Ref<Bullet>> pooledItems;

  // Stores the instance and makes the bullets made in advance.
  void Awake() override;
  // Clears the instance if it is this pool.
  void OnDestroy() override;

  // A free bullet placed at the world position and rotation and activated; nullptr, with
  // nothing changed, when there is no template (or the template has no Bullet).
  Bullet* Instantiate(const Engine::Vector3& position, const Engine::Quaternion& rotation);
  // Deactivates the bullet's object; it keeps its place and parent. nullptr does nothing.
  void Destroy(Bullet* bullet);
  // Bullets made so far.
  int PooledCount() const { return static_cast<int>(pooledItems.size()); }

 private:
  friend class Bullet;
  // A bullet of this pool stopped being active: the copy at `index` may be free again.
  void NoteMaybeFree(std::size_t index);
  // The first free bullet, or a new inactive one; nullptr when none can be made.
  Bullet* GetPooled();
  // A new inactive copy of the template under the pool, recorded; nullptr without a template.
  Bullet* AddCopy();

  // One bit per copy made here, set for every copy that may be free: every free copy has its bit
  // (a copy's bit is set when it is made and whenever it stops being active), and a bit is
  // cleared only for a copy gone for good or in flight with its Bullet enabled, whose end of
  // flight sets it again. The lowest free copy is then found among the set bits in order, the
  // same copy a scan of the whole list from the start finds, without reading every copy in
  // flight before it.
  std::vector<uint64_t> maybeFree;
  // How many copies the bits speak for; a list changed from outside is scanned in full instead.
  std::size_t tracked = 0;

  static inline Engine::Ref<BulletPooling> instance;
};

}  // namespace GameAssets::Scripts
