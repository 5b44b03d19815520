// Makes the k-th allocation point from now fail with std::bad_alloc, once; counts the points.
#pragma once

#include "testing/EngineTesting.h"

#include <new>

namespace zvltest {

struct FaultInjection {
    static inline long long seen = 0;
    static inline long long failAt = 0;  // 0: none fails
    static inline bool fired = false;

    static void Point()
    {
        ++seen;
        if (seen == failAt && !fired) {
            fired = true;
            throw std::bad_alloc();
        }
    }
    // Arms the hook: the k-th point from now fails (k = 0 only counts).
    static void Arm(long long k)
    {
        seen = 0;
        failAt = k;
        fired = false;
        AllocFaultHook = &Point;
    }
    static void Disarm() { AllocFaultHook = nullptr; }
};

}  // namespace zvltest
