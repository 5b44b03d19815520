// The least-cost system of forms, exactly, by the integer-programming solver behind
// ExactCover.h: a binary variable for a term used at all (its literals paid once) and one for
// a term used in an output (a use), one constraint a column (an output's set: the uses
// covering it sum to at least 1) and one a use (used in an output only when used at all).
// The cost: literals first, then uses. One time limit; out of time, the best system found,
// not proven, with a lower bound.
#pragma once

#include <vector>

namespace method {

struct SystemCoverProblem {
    int columns = 0;                           // numbered 0 .. columns-1
    std::vector<int> termLiterals;             // each term's cost, paid once, ≥ 0
    struct Use {
        int term = 0;
        std::vector<int> columns;              // the columns it covers
    };
    std::vector<Use> uses;
    double seconds = 10;                       // time limit of the whole solve
};

struct SystemCoverResult {
    bool proven = false;      // no system has fewer literals, nor as many with fewer uses
    std::vector<int> chosen;  // uses, ascending (not proven: the best found)
    int literals = 0;         // of the distinct terms of the chosen uses
    int lowerBound = 0;       // no system has fewer literals
};

// The cheapest of a greedy system (cheapest per column it adds, then without the uses others
// make redundant) and what the solver finds. seconds = 0: the greedy system alone, not proven.
// Throws std::invalid_argument when some column no use covers, std::bad_alloc when memory
// runs out. Safe to call from several threads at once.
SystemCoverResult SolveSystemCover(const SystemCoverProblem& problem);

}  // namespace method
