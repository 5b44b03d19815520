// The program's own allocations: arrays of the engine, and the grid's and the views' arrays
// and cells. Each passes one allocation point first, where a test can make it fail.
#pragma once

#include <cstddef>

// When set, called at every allocation point before the allocation; it may throw.
extern void (*AllocFaultHook)();

inline void AllocPoint()
{
    if (AllocFaultHook)
        AllocFaultHook();
}

// A fresh array of n elements; pointers and plain numbers start at 0, terms unset.
template <class T>
T* NewArray(size_t n)
{
    AllocPoint();
    return new T[n]();
}
