// The least-cost cover of a set of columns by rows, exactly, by an integer-programming solver:
// the minimum step hands it the chart its own search could not settle. The cost of a cover is
// its rows' literals, ties broken by the number of rows. Kept behind this one function so the
// solver can be replaced.
#pragma once

#include <vector>

namespace method {

struct CoverProblem {
    int columns = 0;                        // numbered 0 .. columns-1
    std::vector<std::vector<int>> rows;     // the columns each row covers
    std::vector<int> literals;              // each row's cost, ≥ 0
    double seconds = 10;                    // time limit of the whole solve
    std::vector<int> start;                 // a cover to begin from (rows), or none; a greedy
                                            // one is made, and the cheaper of them is the first
};

struct CoverResult {
    bool found = false;       // a cover was found: always, the first one at least
    bool proven = false;      // no cover has fewer literals, nor as many with fewer rows
    std::vector<int> chosen;  // the rows of the cover found, ascending (not proven: the best found)
    int literals = 0;         // its literals
    int lowerBound = 0;       // no cover has fewer literals than this
};

// Safe to call from several threads at once. Throws std::invalid_argument when some column no
// row covers, std::bad_alloc when memory runs out.
CoverResult SolveExactCover(const CoverProblem& problem);

}  // namespace method
