#include "Function.h"

#include <algorithm>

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

int Term::Literals() const
{
    uint32_t x = mask;  // bits of the word, without relying on a population-count instruction
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return int((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

std::vector<uint32_t> CoveredSets(const Term& t, int vars)
{
    std::vector<uint32_t> sets;
    const uint32_t all = (1u << vars) - 1, free = all & ~t.mask;
    // Every subset of the free bits, in ascending order of the set number.
    uint32_t sub = 0;
    do {
        sets.push_back(t.value | sub);
        sub = (sub - free) & free;
    } while (sub != 0);
    return sets;
}

}  // namespace method
