#include "engine/core/component.h"

#include <cstdint>
#include <mutex>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#if defined(MADV_HUGEPAGE)
#define TRACER_COMPONENT_ARENAS 1
#endif
#endif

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

// Where the platform can back memory with 2 MB pages, each size has 2 MB arenas of its own,
// mapped fresh from the system, and carves its slots from them one after the other. So the
// components of one kind lie in one unbroken run: interleaved with blocks of other sizes at a
// fixed stride, they would all fall into the same fraction of the cache's sets (16 KB blocks one
// in four gave the update pass a quarter of the cache) and the pass would fall out of the cache
// at a quarter of the size. A size's first arenas stay on small pages, which become resident
// only as they are used, so that a level of ordinary size holds no more memory than its
// components take; past them an arena asks for 2 MB pages, and a world of many thousand
// components then sits on a handful of large pages instead of thousands of small ones, so that
// the update pass waits far less on address translation. Elsewhere each size takes 16 KB blocks
// from the heap.
#if defined(TRACER_COMPONENT_ARENAS)
constexpr std::size_t kArenaBytes = std::size_t{2} << 20;
constexpr int kSmallPageArenas = 4;
#endif

struct FreeSlot {
  FreeSlot* next;
};
struct SizeClass {
  FreeSlot* freed = nullptr;
  std::byte* next = nullptr;  // the rest of the newest arena or block
  std::byte* end = nullptr;
  int arenas = 0;  // arenas of this size mapped so far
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

#if defined(TRACER_COMPONENT_ARENAS)
// A fresh 2 MB aligned arena straight from the system, or nullptr. None of its pages has been
// touched yet, so that asking for large pages takes effect from the first use (a page touched
// before the advice stays a small one).
std::byte* MapArena(bool largePages) {
  void* p =
      mmap(nullptr, 2 * kArenaBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* start = static_cast<std::byte*>(p);
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::size_t head = (kArenaBytes - address % kArenaBytes) % kArenaBytes;
  if (head > 0) munmap(start, head);
  munmap(start + head + kArenaBytes, kArenaBytes - head);
  // Only advice: without 2 MB pages the arena works the same on small ones.
  if (largePages) madvise(start + head, kArenaBytes, MADV_HUGEPAGE);
  return start + head;
}
#endif

// Room for more slots of `slot` bytes: a fresh arena of this size, or a cache-line aligned
// block from the heap. Called with the pools' mutex held.
void Refill(SizeClass& c, std::size_t slot) {
#if defined(TRACER_COMPONENT_ARENAS)
  if (std::byte* arena = MapArena(c.arenas >= kSmallPageArenas)) {
    ++c.arenas;
    c.next = arena;
    c.end = arena + kArenaBytes / slot * slot;
    return;
  }
#endif
  // Cache-line aligned, so that a 64-byte component takes one line, not parts of two.
  c.next = static_cast<std::byte*>(::operator new (kBlockBytes, std::align_val_t{kCacheLine}));
  c.end = c.next + kBlockBytes / slot * slot;
}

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
  if (static_cast<std::size_t>(c.end - c.next) < slot) Refill(c, slot);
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
