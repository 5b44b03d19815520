// The exact cover through GLPK: one binary variable a row, one constraint a column (the rows
// covering it sum to at least 1), the objective literals·(rows+1) + 1 a row, so that fewer
// literals always win and, among as many, fewer rows. One time limit for all of it: the linear
// relaxation first (its optimum a lower bound), then branch and cut from its basis with the
// cover given or a greedy one as the first incumbent, GLPK's cuts and its heuristics
// (rounding, the proximity search). When time runs out, the best cover found is the
// answer, not proven, with the higher of the relaxation's bound and the bound of the nodes left.
#include "ExactCover.h"
#include "Glpk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <stdexcept>

namespace method {

namespace {

using Clock = std::chrono::steady_clock;

// A cover by the rows cheapest per column they add (cost: the objective), then without the
// rows others cover, the dearest dropped first. Ascending.
std::vector<int> GreedyCover(const CoverProblem& p, const std::vector<double>& objective)
{
    const int R = int(p.rows.size());
    std::vector<char> hit(size_t(p.columns), 0), taken(size_t(R), 0);
    std::vector<int> chosen;
    for (int left = p.columns; left > 0;) {
        int pick = -1;
        double ratio = 0;
        for (int r = 0; r < R; ++r) {
            if (taken[size_t(r)])
                continue;
            int k = 0;
            for (int c : p.rows[size_t(r)])
                k += !hit[size_t(c)];
            if (k > 0 && (pick < 0 || objective[size_t(r) + 1] / k < ratio)) {
                pick = r;
                ratio = objective[size_t(r) + 1] / k;
            }
        }
        taken[size_t(pick)] = 1;  // some row covers every column left (checked)
        chosen.push_back(pick);
        for (int c : p.rows[size_t(pick)])
            if (!hit[size_t(c)]) {
                hit[size_t(c)] = 1;
                --left;
            }
    }
    std::vector<int> count(size_t(p.columns), 0);
    for (int r : chosen)
        for (int c : p.rows[size_t(r)])
            ++count[size_t(c)];
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](int a, int b) { return objective[size_t(a) + 1] > objective[size_t(b) + 1]; });
    std::vector<int> kept;
    for (int r : chosen) {
        const auto& cols = p.rows[size_t(r)];
        if (std::all_of(cols.begin(), cols.end(), [&](int c) { return count[size_t(c)] > 1; }))
            for (int c : cols)
                --count[size_t(c)];
        else
            kept.push_back(r);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Whether the rows cover every column.
bool Covers(const CoverProblem& p, const std::vector<int>& rows)
{
    std::vector<char> hit(size_t(p.columns), 0);
    for (int r : rows) {
        if (r < 0 || r >= int(p.rows.size()))
            return false;
        for (int c : p.rows[size_t(r)])
            hit[size_t(c)] = 1;
    }
    return std::all_of(hit.begin(), hit.end(), [](char h) { return h != 0; });
}

}  // namespace

CoverResult SolveExactCover(const CoverProblem& problem)
{
    // The one budget, from here: building the problem counts too.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::clamp(problem.seconds, 0.0, 1e7)));
    const int R = int(problem.rows.size()), C = problem.columns;
    if (problem.literals.size() != problem.rows.size())
        throw std::invalid_argument("exact cover: a cost for every row");
    CoverResult result;
    if (C == 0) {
        result.found = result.proven = true;
        return result;
    }
    // GLPK's arrays are 1-based: element 0 is unused.
    std::vector<int> ia(1, 0), ja(1, 0);
    std::vector<char> covered(C, 0);
    for (int r = 0; r < R; ++r)
        for (int c : problem.rows[r]) {
            if (c < 0 || c >= C)
                throw std::invalid_argument("exact cover: a column out of range");
            ia.push_back(c + 1);
            ja.push_back(r + 1);
            covered[c] = 1;
        }
    for (int c = 0; c < C; ++c)
        if (!covered[c])
            throw std::invalid_argument("exact cover: a column no row covers");
    const double big = double(R) + 1;
    std::vector<double> ar(ia.size(), 1.0), objective(R + 1, 0.0), x(R + 1, 0.0), start(R + 1, 0.0);
    for (int r = 0; r < R; ++r)
        objective[r + 1] = std::max(problem.literals[r], 0) * big + 1;
    // The cover to start from: the caller's or the greedy one, the cheaper.
    auto cost = [&](const std::vector<int>& rows) {
        double sum = 0;
        for (int r : rows)
            sum += objective[size_t(r) + 1];
        return sum;
    };
    std::vector<int> first = GreedyCover(problem, objective);
    if (!problem.start.empty() && Covers(problem, problem.start)) {
        std::vector<int> given = problem.start;
        std::sort(given.begin(), given.end());
        given.erase(std::unique(given.begin(), given.end()), given.end());
        if (cost(given) < cost(first))
            first = std::move(given);
    }
    for (int r : first)
        start[size_t(r) + 1] = 1;

    const GlpkOutcome out = SolveGlpk(ProgramOf(C, C, ia, ja, ar, objective, start), deadline, x.data());
    if (out.fault)
        throw std::bad_alloc();  // GLPK fails on its own data only when memory runs out

    std::vector<int> theirs;
    if (out.found)
        for (int r = 0; r < R; ++r)
            if (x[r + 1] > 0.5)
                theirs.push_back(r);
    const bool solved = !theirs.empty() && Covers(problem, theirs);
    result.found = true;
    result.chosen = solved && cost(theirs) <= cost(first) ? theirs : first;
    for (int r : result.chosen)
        result.literals += problem.literals[r];
    result.proven = solved && out.optimal;
    if (result.proven) {
        result.lowerBound = result.literals;
        return result;
    }
    // Not proven: the relaxation's optimum, or the best bound of the nodes left, whichever is
    // higher.
    result.lowerBound = GlpkLowerBound(out, cost(result.chosen), result.literals, big);
    return result;
}

}  // namespace method
