// Every term over a number of variables, and the sets a term covers, for the tests that count
// against brute force.
#pragma once

#include "Function.h"

#include <string>
#include <vector>

namespace zvltest {

// Every term over `vars` variables: each variable absent, negated or plain (3^vars of them).
inline std::vector<method::Term> AllTerms(int vars)
{
    std::vector<method::Term> terms;
    int count = 1;
    for (int i = 0; i < vars; ++i)
        count *= 3;
    for (int code = 0; code < count; ++code) {
        method::Term t;
        for (int v = 0, c = code; v < vars; ++v, c /= 3)
            if (c % 3) {
                t.mask |= 1u << v;
                if (c % 3 == 2)
                    t.value |= 1u << v;
            }
        terms.push_back(t);
    }
    return terms;
}

// The sets `t` covers, counted over every set: "0, 1, 4, 5".
inline std::string Cells(const method::Term& t, int vars)
{
    std::string s;
    for (uint32_t set = 0; set < (1u << vars); ++set)
        if ((set & t.mask) == t.value)
            s += (s.empty() ? "" : ", ") + std::to_string(set);
    return s;
}

}  // namespace zvltest
