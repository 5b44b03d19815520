// The program's own allocations: arrays of the engine, and the grid's and the views' arrays
// and cells. Each passes one allocation point first, where a test can make it fail.
#pragma once

#include <cstddef>

// The allocation point every allocation passes first (Terms.cpp; a test can make it fail
// there, engine/testing/EngineTesting.h).
void AllocPoint();

// A fresh array of n elements; pointers and plain numbers start at 0, terms unset.
template <class T>
T* NewArray(size_t n)
{
    AllocPoint();
    return new T[n]();
}
