#pragma once
// FollowerContainer: the asset that holds the ammunition chain, front first: index 0 is the next
// block to be fired, the last index the back. Being an asset, its list outlives scene loads; the
// chain controller empties it when it starts and when it is disabled. The blocks themselves
// belong to the object pool (key "MovableObject").

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/shared_asset.h"
#include "engine/math/math.h"

namespace Engine {
class Transform;
}

namespace GameAssets::Scripts {

class MovableObject;

class FollowerContainer : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "FollowerContainer";

  // Empties the list; the blocks are not given back to the pool.
  void Clear();
  // Blocks in the list.
  int Count() const;
  // Appends at the back; nullptr is not added.
  void Add(MovableObject* movableObject);
  // The block at index, nullptr outside the list (or when it is gone).
  MovableObject* GetMovableObjectByIndex(int index) const;
  // The front and the back block; nullptr for an empty list.
  MovableObject* GetFirstMovableObject() const;
  MovableObject* GetLastMovableObject() const;
  // A pooled block at target's position + offset with target's world rotation, initialised with
  // value, appended at the back. Nothing happens when the pool has no block to give.
  void SpawnMovableObject(float value, const Engine::Transform& target,
                          const Engine::Vector3& offset);
  // Removes the first occurrence of the block; unless isFake, its object also goes back to the
  // pool with delay 0 (deactivated at once when there is no pool).
  void Remove(MovableObject* movableObject, bool isFake);

  // The chain, front first. Entries whose block was destroyed read empty.
  std::vector<Engine::Ref<MovableObject>> movableObjects;

 private:
  // A pooled block placed and initialised as SpawnMovableObject says, not added to the list;
  // nullptr without a pool, a free copy or a MovableObject on it.
  MovableObject* InstantiateMovableObject(float value, const Engine::Transform& target,
                                          const Engine::Vector3& offset);
};

}  // namespace GameAssets::Scripts
