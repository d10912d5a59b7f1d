#pragma once
// Ref<T>: a handle to a scene object, component or asset that reads empty once the target is
// destroyed. Fields that point at scene things hold Refs, never raw pointers.

#include "engine/core/assert.h"
#include "engine/core/object.h"

#include <type_traits>

namespace Engine {

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : id_(o ? o->Id() : ObjectId{}) {}
  ObjectId Id() const { return id_; }
  void SetId(ObjectId id) { id_ = id; }
  Object* Resolve() const { return Object::Resolve(id_); }
  friend bool operator==(const RefBase& a, const RefBase& b) { return a.id_ == b.id_; }

 protected:
  ObjectId id_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  Ref(T& target) : RefBase(&target) {}

  // nullptr once the target is gone.
  T* Get() const { return static_cast<T*>(Resolve()); }
  // Following an empty ref is a mistake of the caller: test it (or use Get) first.
  T* operator->() const {
    T* target = Get();
    TRACER_ASSERT(target, "Ref: -> on an empty ref (never set, or its target was destroyed)");
    return target;
  }
  T& operator*() const {
    T* target = Get();
    TRACER_ASSERT(target, "Ref: * on an empty ref (never set, or its target was destroyed)");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  Ref& operator=(T* target) {
    id_ = target ? target->Id() : ObjectId{};
    return *this;
  }
};

}  // namespace Engine
