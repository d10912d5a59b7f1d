#pragma once
// Counts calls of the global operator new in a benchmark program, so a benchmark can show that
// a steady-state frame allocates nothing. It is the test programs' counter: a program has one
// global operator new, and both kinds of program count the same way.

#include "support/allocation_counter.h"

namespace Bench {

using Testing::AllocationCount;

}  // namespace Bench
