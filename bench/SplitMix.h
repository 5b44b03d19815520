// SplitMix64: the same numbers everywhere, whatever the compiler and library.
#pragma once

#include <cstdint>

struct Mix {
    uint64_t s;
    uint64_t Next()
    {
        uint64_t z = (s += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // A number below n.
    uint32_t Below(uint32_t n) { return uint32_t(((Next() >> 32) * n) >> 32); }
};
