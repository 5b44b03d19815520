// The prime chart of one side of a function as an exact-cover problem: a row for every prime
// implicant (implicate) that covers a target, the core left in; for the exact solver's
// benchmark and its tests.
#pragma once

#include "ExactCover.h"
#include "Method.h"

#include <vector>

inline method::CoverProblem PrimeChart(const method::Function& f, method::Side side)
{
    method::Limits small;  // only the primes and the chart are wanted
    small.minimumBudget = small.listBudget = small.countBudget = 1;
    small.deadEndsShown = 1;
    small.solverSeconds = 0;
    const method::SideSolution s = method::SolveSide(f, side, small);
    method::CoverProblem p;
    p.columns = int(s.targets.size());
    for (size_t q = 0; q < s.primes.size(); ++q) {
        std::vector<int> row;
        for (int c = 0; c < p.columns; ++c)
            if (s.chart[q][c])
                row.push_back(c);
        if (!row.empty()) {
            p.rows.push_back(row);
            p.literals.push_back(s.primes[q].Literals());
        }
    }
    return p;
}
