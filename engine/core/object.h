#pragma once
// Object: the base of everything a Ref can point at (scene objects, components, assets).
//
// Every live Object owns one slot of a process-wide table: {index, generation}. Destroying the
// object bumps the slot's generation, so an ObjectId kept elsewhere reads empty from then on
// instead of dangling. Index 0 is never handed out: a zero id is the empty reference.

#include <cstdint>

namespace Engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return index == 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  // A copy is a new object with its own identity.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }

  ObjectId Id() const { return id_; }

  // The live object behind an id, or nullptr once it was destroyed (or for a null id). Inline:
  // every Ref follows it, tweens and physics thousands of times a frame.
  static Object* Resolve(ObjectId id) {
    if (id.index >= slotCount_) return nullptr;
    // Slot 0 never holds an object, so the null id needs no test of its own.
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  // Number of live objects, for leak checks in tests.
  static uint32_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  friend struct ObjectTable;
  // Where the table's slots are, set each time the table grows. Constant-initialised, so a
  // Resolve before the first object exists (from a static's constructor) finds no slot.
  static inline constinit const Slot* slots_ = nullptr;
  static inline constinit uint32_t slotCount_ = 0;

  ObjectId id_;
};

}  // namespace Engine
