#pragma once
// Counts calls of the global operator new in a benchmark program, so a benchmark can show that
// a steady-state frame allocates nothing.

#include <cstdint>

namespace Bench {

uint64_t AllocationCount();

}  // namespace Bench
