// The method's driver: one side solved as a sequence of named steps (each in a file of its
// own; README.md here says which), both sides, and how forms found elsewhere relate to the
// dead-end forms.
#include "Chart.h"
#include "Minimum.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace method {

int SideSolution::Literals(const std::vector<int>& which) const
{
    int n = 0;
    for (int p : which)
        n += primes[p].Literals();
    return n;
}

namespace {

// The side's sets: the chart's columns (ones or zeros) and the don't-cares.
SideSolution Start(const Function& f, Side side)
{
    if (f.vars < MinVars || f.vars > MaxVars)
        throw std::invalid_argument("method: 2 to 8 variables");
    SideSolution s;
    s.side = side;
    s.vars = f.vars;
    s.targets = side == Side::Dnf ? f.ones : f.Zeros();
    s.dontCares = f.dontCares;
    return s;
}

// The least cover's literals, the core's included, and whether they are proven least.
void TakeMinimum(SideSolution& s, const MinimumCover& minimum)
{
    if (minimum.cost == INT_MAX)
        throw std::logic_error("method: the primes do not cover the function");
    s.minimumProven = minimum.proven;
    s.minimumLiterals = s.Literals(s.core) + minimum.cost;
    s.minimumLowerBound = s.Literals(s.core) + minimum.lowerBound;
    s.minimumBySolver = minimum.bySolver;
}

}  // namespace

SideSolution SolveSide(const Function& f, Side side, const Limits& limits, const std::vector<uint32_t>* entered)
{
    SideSolution s = Start(f, side);
    Glue(s);                                                     // Gluing.cpp
    OrderPrimes(s, entered);                                     // Gluing.cpp
    const std::vector<ColumnSet> columns = ChartAndCore(s);      // Chart.cpp
    Petrick(s, limits);                                          // Petrick.cpp
    const ReducedChart reduced = ReduceChart(s, columns);        // Chart.cpp
    const MinimumCover minimum = FindMinimum(reduced, limits.minimumBudget, limits.solverSeconds);  // MinimumSearch.cpp
    TakeMinimum(s, minimum);
    ListDeadEnds(s, reduced, minimum.lowerBound, limits);        // DeadEnds.cpp
    SettleMinimum(s, WithCore(s.core, reduced, minimum.chosen), limits);  // DeadEnds.cpp
    s.primesInNoDeadEnd = PrimesInNoDeadEnd(columns, int(s.targets.size()));  // Chart.cpp
    return s;
}

Solution Solve(const Function& f, const Limits& limits, const std::vector<uint32_t>* entered)
{
    Solution s;
    s.function = f;
    s.dnf = SolveSide(f, Side::Dnf, limits, entered);
    s.cnf = SolveSide(f, Side::Cnf, limits, nullptr);
    return s;
}

std::vector<int> DroppableTerms(const std::vector<Term>& terms, const std::vector<uint32_t>& targets)
{
    std::vector<int> count(targets.size(), 0);  // terms covering each target
    for (const Term& t : terms)
        for (size_t c = 0; c < targets.size(); ++c)
            count[c] += t.Covers(targets[c]);
    std::vector<int> droppable;
    for (size_t i = 0; i < terms.size(); ++i) {
        bool own = false;
        for (size_t c = 0; c < targets.size() && !own; ++c)
            own = terms[i].Covers(targets[c]) && count[c] == 1;
        if (!own)
            droppable.push_back(int(i));
    }
    return droppable;
}

FormRelation RelateForm(const SideSolution& s, const std::vector<Term>& form)
{
    FormRelation rel;
    rel.redundant = DroppableTerms(form, s.targets);
    const bool covers = std::all_of(s.targets.begin(), s.targets.end(), [&](uint32_t set) {
        return std::any_of(form.begin(), form.end(), [&](const Term& t) { return t.Covers(set); });
    });
    if (!covers || !rel.redundant.empty())
        return rel;
    std::vector<int> which;
    for (const Term& t : form) {
        auto it = std::find(s.primes.begin(), s.primes.end(), t);
        if (it == s.primes.end())
            return rel;
        which.push_back(int(it - s.primes.begin()));
    }
    std::sort(which.begin(), which.end());
    for (size_t d = 0; d < s.deadEnds.size(); ++d)
        if (s.deadEnds[d] == which) {
            rel.deadEnd = int(d);
            return rel;
        }
    rel.deadEnd = -2;
    return rel;
}

}  // namespace method
