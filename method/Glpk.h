// Inside the method module: the integer programs of ExactCover.cpp and SystemCover.cpp solved
// through GLPK the same way. One time limit for all of it: the linear relaxation first (its
// optimum a lower bound), then branch and cut from its basis with the cover given as the first
// incumbent, GLPK's cuts and its heuristics (rounding, the proximity search). GLPK serves one
// solve at a time (its environment is kept per thread at best): every solve holds one lock.
#pragma once

#include <chrono>
#include <mutex>
#include <vector>

namespace method {

std::mutex& GlpkMutex();

// A minimising program over binary variables 1..columns (GLPK's arrays are 1-based: element 0
// of every array is unused). Constraints 1..atLeastOne: at least 1; the rest, up to rows: at
// most 0.
struct GlpkProgram {
    int rows = 0;
    int atLeastOne = 0;
    int columns = 0;
    int nonzeros = 0;
    const int* ia = nullptr;
    const int* ja = nullptr;
    const double* ar = nullptr;
    const double* objective = nullptr;
    const double* start = nullptr;  // the first incumbent, 0 or 1 a variable
    bool dualSimplex = false;       // the relaxation by the dual simplex rather than the primal
};

// The program over the arrays given (1-based, element 0 unused): as many variables as the
// objective has, the matrix of `ia`, `ja`, `ar`. The arrays must outlive the solve.
inline GlpkProgram ProgramOf(int rows, int atLeastOne, const std::vector<int>& ia, const std::vector<int>& ja,
                             const std::vector<double>& ar, const std::vector<double>& objective,
                             const std::vector<double>& start)
{
    GlpkProgram p;
    p.rows = rows;
    p.atLeastOne = atLeastOne;
    p.columns = int(objective.size()) - 1;
    p.nonzeros = int(ia.size()) - 1;
    p.ia = ia.data();
    p.ja = ja.data();
    p.ar = ar.data();
    p.objective = objective.data();
    p.start = start.data();
    return p;
}

struct GlpkOutcome {
    bool fault = false;  // GLPK failed on its own data: memory ran out
    bool lpSolved = false;
    double lpBound = 0;
    bool treeBounded = false;
    double treeBound = 0;  // the best bound of the nodes left when the search stopped
    bool found = false;    // x holds the integer solution GLPK found
    bool optimal = false;  // and GLPK proved it
};

// Solves under the lock; the time spent waiting for another solve's end is not taken from
// this one's budget. x: 1-based, receives the solution found.
GlpkOutcome SolveGlpk(const GlpkProgram& program, std::chrono::steady_clock::time_point deadline, double* x);

// The least cost no solution goes below, in units of `big` (costs are units·big + a tie
// break below big), from what the search proved: the relaxation's optimum or the best bound
// of the nodes left (no solution cheaper than the incumbent, of cost `incumbent`, was cut
// off), whichever is higher; at most `found`, the units of the solution kept.
int GlpkLowerBound(const GlpkOutcome& out, double incumbent, int found, double big);

}  // namespace method
