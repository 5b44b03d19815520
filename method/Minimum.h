// Inside the method module: the least cost of a cover of the reduced chart, the one place a
// search for it is asked. Input: the reduced chart with its candidates' costs (literals) and
// a budget; output: the best cover found, whether it is proven least, and a lower bound.
// Another solver (a fallback when the budget runs out) goes behind FindMinimum.
#pragma once

#include "Chart.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace method {

struct MinimumCover {
    std::vector<int> chosen;  // candidates of the reduced chart, in no particular order
    int cost = INT_MAX;       // INT_MAX: no cover found (the candidates do not cover the chart)
    bool proven = true;       // cost is the least; false when the budget ran out
    int lowerBound = 0;       // no cover costs less (equal to cost when proven)
};

// Branch and bound with reductions, the Lagrangian bound and a greedy first cover
// (MinimumSearch.cpp); `budget`: search nodes.
MinimumCover FindMinimum(const ReducedChart& r, uint64_t budget);

}  // namespace method
