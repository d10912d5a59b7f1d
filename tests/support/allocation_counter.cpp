/*
 * Replaces the global operator new and delete families so that heap requests made through them can
 * be counted. Each form of new forwards to a helper that adds one to a shared counter and then
 * takes the memory from malloc or aligned_alloc. The forms of delete only free, so the count never
 * goes down, and a caller learns something from it by comparing two readings.
 */
#include "support/allocation_counter.h"

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// Relaxed order is enough because the number guards no other memory. It is constant-initialised,
// so allocations made by static constructors before main are counted too.
std::atomic<uint64_t> g_allocations{0};

// malloc may answer a size of zero with null, which would look like a failure here, so one byte is
// asked for instead. The count rises before the attempt, so a request that throws is counted as
// well.
void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* AllocateNoThrow(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
// Over-aligned types (cache-line records, the component blocks) come through here; aligned_alloc
// wants a size that is a multiple of the alignment.
void* AllocateAlignedNoThrow(std::size_t size, std::align_val_t alignment) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // Size 100 at alignment 64 gives 163 / 64 * 64 = 128. Size 0 is lifted to 1 first and gives 64,
  // so the request is never for zero bytes.
  const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
  return std::aligned_alloc(align, rounded);
}
// Adds nothing to the counter itself: the helper it calls already has, and a second add would
// count one request twice.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (void* p = AllocateAlignedNoThrow(size, alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace Testing {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace Testing

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAlignedNoThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAlignedNoThrow(size, alignment);
}
// Memory from aligned_alloc goes back through plain free, so the alignment and size arguments are
// not needed.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
