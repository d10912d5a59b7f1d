#pragma once
// FxRegistry: the particle emitters and trails that are enabled on active objects, so the
// windowed drawing reaches them without walking every object of the world. Each component adds
// itself in OnEnable and leaves in OnDisable; both are O(1) (a leaver's place is taken by the
// last entry), and the lists keep their capacity, so switching effects on and off allocates
// nothing once the lists have grown to the most ever live at once.

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

class ParticleEmitter;
class TrailRenderer;
class SceneObject;
class World;

class FxRegistry {
 public:
  // Every live emitter / trail of every world, in no particular order. Valid until the next
  // enable or disable of an effect.
  static std::span<ParticleEmitter* const> Emitters() { return Items<ParticleEmitter>(); }
  static std::span<TrailRenderer* const> Trails() { return Items<TrailRenderer>(); }

  // `slot` is the component's own record of its place (kNoSlot while not listed).
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  template <class T>
  static void Add(T* item, std::size_t& slot);
  template <class T>
  static void Remove(T* item, std::size_t& slot);

  // Readies every effect of `world`, those on inactive objects too: each emitter's pool grows to
  // what its fields call for and the lists make room for all of them at once. Effects mostly
  // wait switched off (a brick's burst, a gun's break) and come on in the middle of play; a load
  // calls this so that their first frame does not go to the heap.
  static void Prepare(const World& world);
  // The same for `root` and everything below it, for effects made after a load.
  static void Prepare(const SceneObject& root);

 private:
  template <class T>
  static std::vector<T*>& List();
  template <class T>
  static void Reserve(std::size_t count);
  template <class T>
  static std::span<T* const> Items() {
    const std::vector<T*>& list = List<T>();
    return {list.data(), list.size()};
  }
};

}  // namespace Engine
