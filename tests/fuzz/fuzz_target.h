#pragma once
// The one entry point each fuzz target defines. libFuzzer calls it with its inputs; the replay
// program of the ordinary test run calls it with the seed corpus and the kept crash inputs.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace Fuzz {

// A folder of this process's own for the files an input is written to; made on first use.
const char* ScratchDirectory();

}  // namespace Fuzz
