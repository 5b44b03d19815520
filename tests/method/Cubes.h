// Every term over a number of variables, for the tests that check against brute force.
#pragma once

#include "Function.h"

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

}  // namespace zvltest
