#include "engine/core/component.h"

#include <mutex>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// Sanitizer builds give every component its own heap block, so that a use after destroy is
// still caught there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes are rounded up to kGrain; each size has its own blocks and its own list of freed slots.
// Larger components (rare, and few of a kind) come from the heap as they are.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestPooled = 512;
constexpr std::size_t kBlockBytes = 16384;
constexpr std::size_t kCacheLine = 64;

struct FreeSlot {
  FreeSlot* next;
};
struct SizeClass {
  FreeSlot* freed = nullptr;
  std::byte* next = nullptr;  // the rest of the newest block
  std::byte* end = nullptr;
};
struct ComponentPools {
  std::mutex mutex;
  SizeClass sizes[kLargestPooled / kGrain];
};

ComponentPools& Pools() {
  // Never destroyed, and its blocks never given back: components may outlive statics, and a
  // level's slots are reused by the next level.
  static ComponentPools* pools = new ComponentPools();
  return *pools;
}

SizeClass& ClassOf(std::size_t size) { return Pools().sizes[(size + kGrain - 1) / kGrain - 1]; }

}  // namespace

void* Component::operator new(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargestPooled) return ::operator new(size);
  const std::size_t slot = (size + kGrain - 1) / kGrain * kGrain;
  std::lock_guard lock(Pools().mutex);
  SizeClass& c = ClassOf(size);
  if (FreeSlot* s = c.freed) {
    c.freed = s->next;
    return s;
  }
  if (static_cast<std::size_t>(c.end - c.next) < slot) {
    // Cache-line aligned, so that a 64-byte component takes one line, not parts of two.
    c.next = static_cast<std::byte*>(
        ::operator new (kBlockBytes / slot * slot, std::align_val_t{kCacheLine}));
    c.end = c.next + kBlockBytes / slot * slot;
  }
  void* s = c.next;
  c.next += slot;
  return s;
}

void Component::operator delete(void* p, std::size_t size) {
  if (!p) return;
  if (!kPooled || size == 0 || size > kLargestPooled) {
    ::operator delete(p, size);
    return;
  }
  std::lock_guard lock(Pools().mutex);
  SizeClass& c = ClassOf(size);
  c.freed = new (p) FreeSlot{c.freed};
}

// Over-aligned components are not pooled.
void* Component::operator new(std::size_t size, std::align_val_t alignment) {
  return ::operator new(size, alignment);
}
void Component::operator delete(void* p, std::size_t size, std::align_val_t alignment) {
  ::operator delete(p, size, alignment);
}

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }
World& Component::GetWorld() const { return GetSceneObject().GetWorld(); }

void Component::RefreshActiveAndEnabled() {
  activeAndEnabled_ = enabled_ && !destroyPending_ && owner_ && owner_->ActiveInHierarchy();
  if (owner_) owner_->GetWorld().RefreshUpdateFlag(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActiveAndEnabled();
  if (!owner_ || !owner_->ActiveInHierarchy() || destroyPending_) return;
  if (enabled) {
    if (!enabledNotified_) {
      enabledNotified_ = true;
      OnEnable();
      owner_->GetWorld().QueueStart(*this);
    }
  } else if (enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

}  // namespace Engine
