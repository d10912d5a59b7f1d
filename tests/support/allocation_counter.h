#pragma once
// Counts the calls of the global operator new, the aligned forms too, in each test program, so
// a test can show that a stretch of play allocates nothing.

#include <cstdint>

namespace Testing {

uint64_t AllocationCount();

// Heap allocations made while `work` runs.
template <class F>
uint64_t AllocationsDuring(F&& work) {
  const uint64_t before = AllocationCount();
  work();
  return AllocationCount() - before;
}

}  // namespace Testing
