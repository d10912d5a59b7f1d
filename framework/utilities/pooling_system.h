#pragma once
// PoolingSystem: ready-made inactive copies of a few templates, handed out by the template's name
// so that objects that appear often (ammunition blocks, pickup and upgrade effects) are neither
// created nor destroyed during play. One lives in the main scene and is reached through
// Instance(); bullets have their own pool.
//
// Ownership: the pool owns its copies for the life of its scene and never destroys one. A copy is
// free when it exists and is not active in the hierarchy (itself or through a parent); taking
// activates and places it, giving it back parks it under the pool and deactivates it. A taken
// copy that deactivates itself is free again wherever it sits.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_range.h"
#include "engine/data/prefab_ref.h"
#include "engine/math/math.h"

namespace GameAssets::Scripts {

class PoolingSystem;

// Rides on every copy a pool makes and tells the pool when the copy turns free (inactive in the
// hierarchy, however that happened) or taken, so that finding the first free copy does not
// have to look at every copy that is out. It has no content fields: a copy of a copy made
// elsewhere carries an unbound one, which does nothing.
class PooledCopy : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "PooledCopy";
  template <class B>
  static void Reflect(B&) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PoolingSystem;
  Engine::Ref<PoolingSystem> pool;
  std::uint32_t entry = 0;
  std::uint32_t index = 0;
};

class PoolingSystem : public Engine::Component {
 public:
  // The most copies content may ask one entry for: every copy is made while the scene starts,
  // and a few dozen is what a busy entry needs.
  static constexpr int kMaxPoolAmount = 1000;

  // One configured entry: a template and how many copies to prepare.
  class PoolingItems {
   public:
    template <class B>
    static void Reflect(B& b) {
      b.Field("prefab", &PoolingItems::prefab);
      b.Field("amount", &PoolingItems::amount, Engine::FieldRange{.max = kMaxPoolAmount});
    }
    PoolingItems() = default;
    PoolingItems(Engine::PrefabRef prefab, int amount)
        : prefab(std::move(prefab)), amount(amount) {}

    // The template object; its name is the key its copies are taken by. nullptr when the entry
    // names no prefab (or one that could not be built); such an entry is never served.
    Engine::SceneObject* Prefab() const { return prefab.Get(); }
    // Copies to prepare; 0 or less means the pool's defaultPoolAmount.
    int Amount() const { return amount; }

   private:
    Engine::PrefabRef prefab;
    int amount = 0;
  };

  static constexpr const char* kTypeName = "PoolingSystem";
  template <class B>
  static void Reflect(B& b) {
    b.Field("poolingItems", &PoolingSystem::poolingItems);
    b.Field("defaultPoolAmount", &PoolingSystem::defaultPoolAmount,
            Engine::FieldRange{.max = kMaxPoolAmount});
    b.Field("poolExpand", &PoolingSystem::poolExpand);
  }

  // The pool of the main scene, or nullptr when none is alive.
  static PoolingSystem* Instance() { return instance.Get(); }

  // Stores the instance and prepares every entry's copies, parked inactive under this object.
  void Awake() override;
  // Clears the instance if it is this pool.
  void OnDestroy() override;

  // Taking: each form gets a free copy of the key (making one if poolExpand allows), places it
  // as described, activates it and returns it; nullptr, with nothing changed, when the key
  // matches no entry or has no free copy.
  Engine::SceneObject* InstantiateItem(std::string_view itemType);
  // At a world position.
  Engine::SceneObject* InstantiateItem(std::string_view itemType,
                                       const Engine::Vector3& itemPosition);
  // At a world position and rotation.
  Engine::SceneObject* InstantiateItem(std::string_view itemType,
                                       const Engine::Vector3& itemPosition,
                                       const Engine::Quaternion& itemRotation);
  // At a world position and rotation, then moved under myParent keeping that world pose
  // (nullptr: the scene root).
  Engine::SceneObject* InstantiateItem(std::string_view itemType,
                                       const Engine::Vector3& itemPosition,
                                       const Engine::Quaternion& itemRotation,
                                       Engine::SceneObject* myParent);
  // Under myParent at local position (0, 0, 0); the rotation is left as it was.
  Engine::SceneObject* InstantiateItem(std::string_view itemType, Engine::SceneObject* myParent);
  // Under myParent at a local position and rotation (in the parent's space).
  Engine::SceneObject* InstantiateLocalItem(std::string_view itemType,
                                            const Engine::Vector3& itemPosition,
                                            const Engine::Quaternion& itemRotation,
                                            Engine::SceneObject* myParent);
  // Under myParent's object at local (0, 0, 0) with the identity rotation.
  Engine::SceneObject* InstantiateLocalItem(std::string_view itemType, Engine::Transform* myParent);

  // Gives an object back after `duration` seconds of unscaled time: it is parked under the pool
  // and deactivated by a delayed call of the tween system, so it stays active until at least the
  // next tween update (a take in the same call sequence does not get it back). Works for any
  // object, pooled or not; an object destroyed meanwhile is skipped.
  void DestroyItem(Engine::SceneObject* myObject, float duration);
  // Gives back, with delay 0, every copy of the key that is active now.
  void DestroyItem(std::string_view itemType);

  // Configuration, set by content before the pool wakes up. Entries are searched in order and
  // only the first entry of a name is ever served.
  std::vector<PoolingItems> poolingItems;
  int defaultPoolAmount = 10;
  // Whether a key with no free copy gets a new one.
  bool poolExpand = true;

 private:
  // A free copy of the key, still inactive, or nullptr.
  Engine::SceneObject* GetPooledItem(std::string_view itemType);
  // Index of the first entry whose template is named itemType, or -1.
  int FindEntry(std::string_view itemType) const;
  // A new inactive copy of the entry's template, recorded and parked under the pool.
  Engine::SceneObject* AddCopy(size_t entry);
  static Engine::SceneObject* Activate(Engine::SceneObject* item);
  friend class PooledCopy;
  void MarkFree(std::uint32_t entry, std::uint32_t index, bool free);

  // One list per entry (same index as poolingItems), every copy made for it in creation order.
  std::vector<std::vector<Engine::Ref<Engine::SceneObject>>> pooledItems;
  // Per entry, one bit per copy of pooledItems: set while the copy is free. The first free copy
  // is the lowest set bit.
  std::vector<std::vector<std::uint64_t>> freeCopies;

  static inline Engine::Ref<PoolingSystem> instance;
};

}  // namespace GameAssets::Scripts
