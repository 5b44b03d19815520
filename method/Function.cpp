/*
 * Looks a set up by binary search in the two lists, so both must stay ascending; a set found in
 * neither list counts as 0.
 */
#include "Function.h"

#include <algorithm>
#include <bit>

namespace method {

Value Function::At(uint32_t set) const
{
    if (std::binary_search(ones.begin(), ones.end(), set))
        return Value::One;
    if (std::binary_search(dontCares.begin(), dontCares.end(), set))
        return Value::DontCare;
    return Value::Zero;
}

std::vector<uint32_t> Function::Zeros() const
{
    std::vector<uint32_t> z;
    for (uint32_t s = 0; s < Sets(); ++s)
        if (At(s) == Value::Zero)
            z.push_back(s);
    return z;
}

int Term::Literals() const { return std::popcount(mask); }

std::vector<uint32_t> CoveredSets(const Term& t, int vars)
{
    std::vector<uint32_t> sets;
    const uint32_t all = (1u << vars) - 1, free = all & ~t.mask;
    // Every subset of the free bits, in ascending order of the set number.
    uint32_t sub = 0;
    do {
        sets.push_back(t.value | sub);
        // The subtraction borrows through the fixed bits and the mask drops them: with free = 101,
        // sub goes 000, 001, 100, 101 and then back to 000, ending the loop.
        sub = (sub - free) & free;
    } while (sub != 0);
    return sets;
}

}  // namespace method
