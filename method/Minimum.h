// Inside the method module: the least cost of a cover of the reduced chart, the one place a
// search for it is asked. Input: the reduced chart with its candidates' costs (literals) and
// a budget; output: the best cover found, whether it is proven least, and a lower bound.
// When the budget runs out, the exact solver (ExactCover.h) settles it within its seconds.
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
    bool bySolver = false;    // the search ran out and the exact solver was asked
};

// Branch and bound with reductions, the Lagrangian bound and a greedy first cover
// (MinimumSearch.cpp), within `budget` search nodes; when they run out, the exact solver
// within `solverSeconds` (0: none). The cover is always a dead-end form of the reduced chart.
MinimumCover FindMinimum(const ReducedChart& r, uint64_t budget, double solverSeconds);

}  // namespace method
