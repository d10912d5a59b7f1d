/*
 * Hands out inactive copies of template objects by template name and takes them back instead of
 * destroying them. A bitmap per entry records which copies are free. The watcher component on each
 * copy updates that bitmap when the copy is enabled, disabled or destroyed, so taking and giving
 * back never write a mark themselves. A take finds the lowest marked copy or makes a new one,
 * places it while it is still inactive and then activates it. Giving back goes through a delayed
 * tween call that parks and deactivates the object.
 */
#include "framework/utilities/pooling_system.h"

#include <bit>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace GameAssets::Scripts {
namespace {

// A reference that is empty or whose object is destroyed is neither free nor taken, so this is not
// simply the opposite of IsTaken.
bool IsFree(const Engine::Ref<Engine::SceneObject>& copy) {
  const Engine::SceneObject* o = copy.Get();
  return o && !o->IsDestroyed() && !o->ActiveInHierarchy();
}

bool IsTaken(const Engine::Ref<Engine::SceneObject>& copy) {
  const Engine::SceneObject* o = copy.Get();
  return o && !o->IsDestroyed() && o->ActiveInHierarchy();
}

Engine::Transform* TransformOf(Engine::SceneObject* object) {
  return object ? &object->GetTransform() : nullptr;
}

}  // namespace

void PooledCopy::OnEnable() {
  if (PoolingSystem* p = pool.Get()) p->MarkFree(entry, index, false);
}

void PooledCopy::OnDisable() {
  if (PoolingSystem* p = pool.Get()) p->MarkFree(entry, index, true);
}

// The destroyed copy's slot stays in pooledItems, so the indices held by the other watchers remain
// right; only its mark is cleared.
void PooledCopy::OnDestroy() {
  if (PoolingSystem* p = pool.Get()) p->MarkFree(entry, index, false);
}

void PoolingSystem::MarkFree(std::uint32_t entry, std::uint32_t index, bool free) {
  // Ignores a report for an entry that has no bitmap yet, which is why both outer lists must be
  // sized before copies are made.
  if (entry >= freeCopies.size()) return;
  std::vector<std::uint64_t>& bits = freeCopies[entry];
  // Copy 70 lives in word 1 at bit 6; if the bitmap had one word, it grows to two, the new one
  // zeroed.
  const std::size_t word = index / 64;
  if (word >= bits.size()) bits.resize(word + 1, 0);
  const std::uint64_t bit = std::uint64_t{1} << (index % 64);
  bits[word] = free ? (bits[word] | bit) : (bits[word] & ~bit);
}

void PoolingSystem::Awake() {
  instance = this;
  pooledItems.assign(poolingItems.size(), {});
  freeCopies.assign(poolingItems.size(), {});
  for (size_t i = 0; i < poolingItems.size(); ++i) {
    // With a default of 10, an amount of 3 prepares 3 copies and an amount of 0 prepares 10. If
    // the default is also below 1, the entry starts empty and can only grow on demand.
    const int n = poolingItems[i].Amount() > 0 ? poolingItems[i].Amount() : defaultPoolAmount;
    if (n < 1) continue;
    pooledItems[i].reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) AddCopy(i);
  }
}

void PoolingSystem::OnDestroy() {
  // Another pool may have replaced this one as the instance in its own Awake; that reference must
  // survive this pool's end.
  if (instance.Get() == this) instance = nullptr;
}

int PoolingSystem::FindEntry(std::string_view itemType) const {
  for (size_t i = 0; i < poolingItems.size(); ++i) {
    const Engine::SceneObject* prefab = poolingItems[i].Prefab();
    if (prefab && prefab->Name() == itemType) return static_cast<int>(i);
  }
  return -1;
}

Engine::SceneObject* PoolingSystem::AddCopy(size_t entry) {
  Engine::SceneObject* prefab = poolingItems[entry].Prefab();
  if (!prefab || entry >= pooledItems.size()) return nullptr;
  Engine::SceneObject& copy = GetSceneObject().GetWorld().Instantiate(*prefab);
  // Deactivated before the watcher is attached, so the watcher cannot report this change; the
  // explicit MarkFree call below sets the first mark.
  copy.SetActive(false);
  // The size before the append is the new copy's position, and it serves as both list index and
  // bit number.
  const auto index = static_cast<std::uint32_t>(pooledItems[entry].size());
  pooledItems[entry].emplace_back(&copy);
  if (PooledCopy* watch = copy.AddComponent<PooledCopy>()) {
    watch->pool = this;
    watch->entry = static_cast<std::uint32_t>(entry);
    watch->index = index;
  }
  MarkFree(static_cast<std::uint32_t>(entry), index, true);
  copy.GetTransform().SetParent(&GetTransform(), true);
  return &copy;
}

// Finding a copy does not reserve it: its bit stays set until activation runs the watcher's
// OnEnable. Two calls with no activation between them return the same copy, so callers place and
// activate it at once.
Engine::SceneObject* PoolingSystem::GetPooledItem(std::string_view itemType) {
  const int entry = FindEntry(itemType);
  if (entry < 0) return nullptr;
  // A pool that has not woken up yet has no lists; give it one rather than read past the end.
  if (pooledItems.size() < poolingItems.size()) pooledItems.resize(poolingItems.size());
  if (freeCopies.size() < poolingItems.size()) freeCopies.resize(poolingItems.size());
  const auto e = static_cast<std::size_t>(entry);
  std::vector<std::uint64_t>& bits = freeCopies[e];
  for (std::size_t word = 0; word < bits.size(); ++word) {
    while (bits[word] != 0) {
      // The lowest set bit gives the earliest free copy: if word 0 is empty and the lowest set bit
      // of word 1 is 3, the index is 67.
      const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits[word]));
      if (index < pooledItems[e].size() && IsFree(pooledItems[e][index]))
        return pooledItems[e][index].Get();
      // The mark went stale (the copy is gone): drop it and look further.
      bits[word] &= bits[word] - 1;
    }
  }
  if (!poolExpand) return nullptr;
  return AddCopy(static_cast<size_t>(entry));
}

Engine::SceneObject* PoolingSystem::Activate(Engine::SceneObject* item) {
  if (item) item->SetActive(true);
  return item;
}

Engine::SceneObject* PoolingSystem::InstantiateItem(std::string_view itemType) {
  return Activate(GetPooledItem(itemType));
}

Engine::SceneObject* PoolingSystem::InstantiateItem(std::string_view itemType,
                                                    const Engine::Vector3& itemPosition) {
  Engine::SceneObject* item = GetPooledItem(itemType);
  if (!item) return nullptr;
  // Placed before activation, so whatever runs on enable already finds the copy at its new
  // position.
  item->GetTransform().SetPosition(itemPosition);
  return Activate(item);
}

Engine::SceneObject* PoolingSystem::InstantiateItem(std::string_view itemType,
                                                    const Engine::Vector3& itemPosition,
                                                    const Engine::Quaternion& itemRotation) {
  Engine::SceneObject* item = GetPooledItem(itemType);
  if (!item) return nullptr;
  item->GetTransform().SetPosition(itemPosition);
  item->GetTransform().SetRotation(itemRotation);
  return Activate(item);
}

Engine::SceneObject* PoolingSystem::InstantiateItem(std::string_view itemType,
                                                    const Engine::Vector3& itemPosition,
                                                    const Engine::Quaternion& itemRotation,
                                                    Engine::SceneObject* myParent) {
  Engine::SceneObject* item = GetPooledItem(itemType);
  if (!item) return nullptr;
  Engine::Transform& t = item->GetTransform();
  t.SetPosition(itemPosition);
  t.SetRotation(itemRotation);
  // The world pose is set first because this parent change keeps it.
  t.SetParent(TransformOf(myParent), true);
  return Activate(item);
}

Engine::SceneObject* PoolingSystem::InstantiateItem(std::string_view itemType,
                                                    Engine::SceneObject* myParent) {
  Engine::SceneObject* item = GetPooledItem(itemType);
  if (!item) return nullptr;
  Engine::Transform& t = item->GetTransform();
  // The parent comes first here: a parent change that keeps the world pose would otherwise alter
  // the local position set below.
  t.SetParent(TransformOf(myParent), true);
  t.SetLocalPosition({0, 0, 0});
  return Activate(item);
}

Engine::SceneObject* PoolingSystem::InstantiateLocalItem(std::string_view itemType,
                                                         const Engine::Vector3& itemPosition,
                                                         const Engine::Quaternion& itemRotation,
                                                         Engine::SceneObject* myParent) {
  Engine::SceneObject* item = GetPooledItem(itemType);
  if (!item) return nullptr;
  Engine::Transform& t = item->GetTransform();
  t.SetParent(TransformOf(myParent), true);
  t.SetLocalPosition(itemPosition);
  t.SetLocalRotation(itemRotation);
  return Activate(item);
}

Engine::SceneObject* PoolingSystem::InstantiateLocalItem(std::string_view itemType,
                                                         Engine::Transform* myParent) {
  // The quaternion takes w first, so 1, 0, 0, 0 is the identity rotation.
  return InstantiateLocalItem(itemType, {0, 0, 0}, Engine::Quaternion(1, 0, 0, 0),
                              myParent ? &myParent->GetSceneObject() : nullptr);
}

void PoolingSystem::DestroyItem(Engine::SceneObject* myObject, float duration) {
  if (!myObject) return;
  // The delayed call holds references rather than raw pointers, since the object or the pool may
  // be gone when it runs.
  const Engine::Ref<Engine::SceneObject> item(myObject);
  const Engine::Ref<PoolingSystem> pool(this);
  GetSceneObject().GetWorld().Tweens().DelayedCall(duration, [item, pool] {
    Engine::SceneObject* o = item.Get();
    if (!o) return;
    // A pool that is gone cannot take the object in; it is still switched off.
    if (PoolingSystem* p = pool.Get()) o->GetTransform().SetParent(&p->GetTransform(), true);
    // For a pooled copy this triggers the watcher, which marks it free for the next take. An
    // object without a bound watcher is parked and switched off but never handed out.
    o->SetActive(false);
  });
}

void PoolingSystem::DestroyItem(std::string_view itemType) {
  const int entry = FindEntry(itemType);
  // Before the pool has made its lists there is nothing to give back, even for a known name.
  if (entry < 0 || static_cast<size_t>(entry) >= pooledItems.size()) return;
  // Giving back only schedules, so the list cannot change under this loop.
  for (const auto& copy : pooledItems[static_cast<size_t>(entry)])
    if (IsTaken(copy)) DestroyItem(copy.Get(), 0);
}

}  // namespace GameAssets::Scripts
