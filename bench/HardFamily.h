// Structured functions that are hard for a cover search: symmetric functions (the ones are the
// sets whose number of ones lies in a set of weights) and threshold functions (the ones are
// the sets whose weighted sum of ones reaches a threshold), seeded through SplitMix64.
#pragma once

#include "Function.h"
#include "SplitMix.h"

#include <cstdint>
#include <vector>

// Ones: the sets whose weight lies in `weights` (bit k: weight k).
inline method::Function SymmetricFunction(int vars, uint32_t weights)
{
    method::Function f;
    f.vars = vars;
    for (uint32_t x = 0; x < (1u << vars); ++x)
        if ((weights >> __builtin_popcount(x)) & 1)
            f.ones.push_back(x);
    return f;
}

// A random set of weights, neither none nor all of 0..vars.
inline method::Function RandomSymmetric(int vars, uint64_t seed)
{
    Mix rng{seed};
    const uint32_t all = (1u << (vars + 1)) - 1;
    uint32_t weights = 0;
    while (weights == 0 || weights == all)
        weights = uint32_t(rng.Next()) & all;
    return SymmetricFunction(vars, weights);
}

// Weights 1..9 for the variables (the first the highest bit), a threshold between 1 and their
// sum.
inline method::Function RandomThreshold(int vars, uint64_t seed)
{
    Mix rng{seed};
    std::vector<int> w(vars);
    int sum = 0;
    for (int& x : w)
        sum += x = 1 + int(rng.Below(9));
    const int threshold = 1 + int(rng.Below(uint32_t(sum)));
    method::Function f;
    f.vars = vars;
    for (uint32_t x = 0; x < (1u << vars); ++x) {
        int s = 0;
        for (int i = 0; i < vars; ++i)
            if ((x >> (vars - 1 - i)) & 1)
                s += w[i];
        if (s >= threshold)
            f.ones.push_back(x);
    }
    return f;
}
