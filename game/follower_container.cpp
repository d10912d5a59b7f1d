/*
 * Keeps the ordered list of chain blocks and moves blocks between it and the object pool. Spawning
 * takes a copy from the pool, initialises it and appends it; Remove takes a block out of the list
 * and, unless told otherwise, returns its object. The list holds references only, so an entry can
 * outlive its block, and callers of the getters have to expect nullptr.
 */
#include "game/follower_container.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/utilities/pooling_system.h"
#include "game/movable_object.h"

namespace GameAssets::Scripts {
namespace {

constexpr const char* kMovableObjectKey = "MovableObject";

}  // namespace

void FollowerContainer::Clear() { movableObjects.clear(); }

// Entries whose block is gone are counted too, so an index below Count can still yield nullptr.
int FollowerContainer::Count() const { return static_cast<int>(movableObjects.size()); }

void FollowerContainer::Add(MovableObject* movableObject) {
  if (movableObject) movableObjects.emplace_back(movableObject);
}

MovableObject* FollowerContainer::GetMovableObjectByIndex(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return movableObjects[static_cast<std::size_t>(index)].Get();
}

MovableObject* FollowerContainer::GetFirstMovableObject() const {
  return movableObjects.empty() ? nullptr : movableObjects.front().Get();
}

MovableObject* FollowerContainer::GetLastMovableObject() const {
  return movableObjects.empty() ? nullptr : movableObjects.back().Get();
}

MovableObject* FollowerContainer::InstantiateMovableObject(float value,
                                                           const Engine::Transform& target,
                                                           const Engine::Vector3& offset) {
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!pool) return nullptr;
  Engine::SceneObject* item =
      pool->InstantiateItem(kMovableObjectKey, target.Position() + offset, target.Rotation());
  if (!item) return nullptr;
  MovableObject* block = item->GetComponent<MovableObject>();
  if (!block) {
    // A template without the block behaviour cannot join the chain; hand the copy straight back.
    pool->DestroyItem(item, 0);
    return nullptr;
  }
  // Runs on each copy taken, since a pooled block may still carry the value of its previous use.
  block->Init(value);
  return block;
}

void FollowerContainer::SpawnMovableObject(float value, const Engine::Transform& target,
                                           const Engine::Vector3& offset) {
  // A failed spawn arrives as nullptr, which Add ignores, so the chain stays unchanged.
  Add(InstantiateMovableObject(value, target, offset));
}

void FollowerContainer::Remove(MovableObject* movableObject, bool isFake) {
  const Engine::Ref<MovableObject> wanted(movableObject);
  auto it = std::find(movableObjects.begin(), movableObjects.end(), wanted);
  // A block that isn't in the list is left alone, so removing the same block twice doesn't hand it
  // to the pool twice.
  if (it == movableObjects.end()) return;
  // Later blocks move up by one index, which matters to a caller removing while it walks the
  // chain.
  movableObjects.erase(it);
  // A fake removal leaves the block's object untouched, for the caller to deal with. The null test
  // protects the dereference below.
  if (isFake || !movableObject) return;
  if (PoolingSystem* pool = PoolingSystem::Instance()) {
    pool->DestroyItem(&movableObject->GetSceneObject(), 0);
  } else {
    movableObject->GetSceneObject().SetActive(false);
  }
}

}  // namespace GameAssets::Scripts
