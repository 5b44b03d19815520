// One fuzz input through every reading of a function; aborts, printing the input, on a
// broken invariant. Shared by the libFuzzer target and the seeded random driver.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
