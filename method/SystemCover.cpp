// The system's integer program through GLPK. Variables: y_t (term t used at all) first, then
// x_u (use u: its term in one output). Rows: a column's uses sum to at least 1; x_u − y_t ≤ 0.
// Objective: literals·(uses+1) a term, 1 a use, so that fewer literals always win and, among
// as many, fewer uses. One time limit: the relaxation, then branch and cut from its basis with
// the greedy system as the first incumbent. Out of time: the best found, with the higher of
// the relaxation's bound and the bound of the nodes left.
#include "SystemCover.h"

#include "Glpk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <stdexcept>

namespace method {

namespace {

using Clock = std::chrono::steady_clock;

// The cost of a set of uses, as the objective counts it.
double Cost(const SystemCoverProblem& p, const std::vector<int>& uses, double big)
{
    std::vector<char> paid(p.termLiterals.size(), 0);
    double sum = 0;
    for (int u : uses) {
        const int t = p.uses[size_t(u)].term;
        if (!paid[size_t(t)]) {
            paid[size_t(t)] = 1;
            sum += std::max(p.termLiterals[size_t(t)], 0) * big;
        }
        sum += 1;
    }
    return sum;
}

bool Covers(const SystemCoverProblem& p, const std::vector<int>& uses)
{
    std::vector<char> hit(size_t(p.columns), 0);
    for (int u : uses)
        for (int c : p.uses[size_t(u)].columns)
            hit[size_t(c)] = 1;
    return std::all_of(hit.begin(), hit.end(), [](char h) { return h != 0; });
}

// The use cheapest per column it adds (a term already paid costs a use only), over and over;
// then, the dearest first, the uses whose columns others cover dropped. Ascending.
std::vector<int> Greedy(const SystemCoverProblem& p, double big)
{
    const size_t U = p.uses.size();
    std::vector<char> hit(size_t(p.columns), 0), taken(U, 0), paid(p.termLiterals.size(), 0);
    std::vector<int> chosen;
    for (int left = p.columns; left > 0;) {
        int pick = -1;
        double ratio = 0;
        for (size_t u = 0; u < U; ++u) {
            if (taken[u])
                continue;
            int k = 0;
            for (int c : p.uses[u].columns)
                k += !hit[size_t(c)];
            if (k == 0)
                continue;
            const int t = p.uses[u].term;
            const double cost = (paid[size_t(t)] ? 0 : std::max(p.termLiterals[size_t(t)], 0) * big) + 1;
            if (pick < 0 || cost / k < ratio) {
                pick = int(u);
                ratio = cost / k;
            }
        }
        taken[size_t(pick)] = 1;
        paid[size_t(p.uses[size_t(pick)].term)] = 1;
        chosen.push_back(pick);
        for (int c : p.uses[size_t(pick)].columns)
            if (!hit[size_t(c)]) {
                hit[size_t(c)] = 1;
                --left;
            }
    }
    std::vector<int> count(size_t(p.columns), 0);
    for (int u : chosen)
        for (int c : p.uses[size_t(u)].columns)
            ++count[size_t(c)];
    auto dear = [&](int u) { return p.termLiterals[size_t(p.uses[size_t(u)].term)]; };
    std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) { return dear(a) > dear(b); });
    std::vector<int> kept;
    for (int u : chosen) {
        const auto& cols = p.uses[size_t(u)].columns;
        if (std::all_of(cols.begin(), cols.end(), [&](int c) { return count[size_t(c)] > 1; }))
            for (int c : cols)
                --count[size_t(c)];
        else
            kept.push_back(u);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

}  // namespace

SystemCoverResult SolveSystemCover(const SystemCoverProblem& problem)
{
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::clamp(problem.seconds, 0.0, 1e7)));
    const int T = int(problem.termLiterals.size()), U = int(problem.uses.size()), C = problem.columns;
    SystemCoverResult result;
    if (C == 0) {
        result.proven = true;
        return result;
    }
    std::vector<char> covered(size_t(C), 0);
    for (const auto& use : problem.uses) {
        if (use.term < 0 || use.term >= T)
            throw std::invalid_argument("system cover: a term out of range");
        for (int c : use.columns) {
            if (c < 0 || c >= C)
                throw std::invalid_argument("system cover: a column out of range");
            covered[size_t(c)] = 1;
        }
    }
    if (std::find(covered.begin(), covered.end(), 0) != covered.end())
        throw std::invalid_argument("system cover: a column no use covers");

    const double big = double(U) + 1;
    const std::vector<int> first = Greedy(problem, big);
    auto finish = [&](const std::vector<int>& uses) {
        result.chosen = uses;
        std::vector<char> paid(size_t(T), 0);
        result.literals = 0;
        for (int u : uses) {
            const int t = problem.uses[size_t(u)].term;
            if (!paid[size_t(t)]) {
                paid[size_t(t)] = 1;
                result.literals += problem.termLiterals[size_t(t)];
            }
        }
    };
    if (problem.seconds <= 0) {
        finish(first);
        return result;
    }

    // GLPK's arrays are 1-based: element 0 is unused.
    std::vector<int> ia(1, 0), ja(1, 0);
    std::vector<double> ar(1, 0.0);
    for (int u = 0; u < U; ++u) {
        for (int c : problem.uses[size_t(u)].columns) {
            ia.push_back(c + 1);
            ja.push_back(T + u + 1);
            ar.push_back(1.0);
        }
        ia.push_back(C + u + 1);
        ja.push_back(T + u + 1);
        ar.push_back(1.0);
        ia.push_back(C + u + 1);
        ja.push_back(problem.uses[size_t(u)].term + 1);
        ar.push_back(-1.0);
    }
    std::vector<double> objective(size_t(T + U) + 1, 0.0), x(size_t(T + U) + 1, 0.0), start(size_t(T + U) + 1, 0.0);
    for (int t = 0; t < T; ++t)
        objective[size_t(t) + 1] = std::max(problem.termLiterals[size_t(t)], 0) * big;
    for (int u = 0; u < U; ++u)
        objective[size_t(T + u) + 1] = 1;
    for (int u : first) {
        start[size_t(T + u) + 1] = 1;
        start[size_t(problem.uses[size_t(u)].term) + 1] = 1;
    }

    GlpkProgram program = ProgramOf(C + U, C, ia, ja, ar, objective, start);
    program.dualSimplex = true;  // a third faster than the primal on the systems of 8 variables
    const GlpkOutcome out = SolveGlpk(program, deadline, x.data());
    if (out.fault)
        throw std::bad_alloc();

    std::vector<int> theirs;
    if (out.found)
        for (int u = 0; u < U; ++u)
            if (x[size_t(T + u) + 1] > 0.5)
                theirs.push_back(u);
    const bool solved = !theirs.empty() && Covers(problem, theirs);
    const bool better = solved && Cost(problem, theirs, big) <= Cost(problem, first, big);
    finish(better ? theirs : first);
    result.proven = solved && out.optimal;
    if (result.proven) {
        result.lowerBound = result.literals;
        return result;
    }
    result.lowerBound = GlpkLowerBound(out, Cost(problem, result.chosen, big), result.literals, big);
    return result;
}

}  // namespace method
