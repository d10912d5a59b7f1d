#include "engine/core/object.h"

#include <vector>

namespace Engine {

// Lives for the whole process; slots are reused through the free list.
struct ObjectTable {
  using Slot = Object::Slot;
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<uint32_t> freeList;
  uint32_t live = 0;

  ObjectTable() { Publish(); }
  // Lets the inline Object::Resolve see the slots where they are now.
  void Publish() {
    Object::slots_ = slots.data();
    Object::slotCount_ = static_cast<uint32_t>(slots.size());
  }
};

namespace {
ObjectTable& Table() {
  static ObjectTable* table = new ObjectTable();  // never destroyed: objects may outlive statics
  return *table;
}
}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
    t.Publish();
  }
  t.slots[index].object = this;
  id_ = ObjectId{index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  ObjectTable& t = Table();
  ObjectTable::Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.freeList.push_back(id_.index);
  --t.live;
}

uint32_t Object::LiveCount() { return Table().live; }

}  // namespace Engine
