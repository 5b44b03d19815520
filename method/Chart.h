// Inside the method module (not for callers elsewhere): the steps SolveSide runs one after
// another, and what they hand each other — the column sets of the implicant chart and the
// chart the core leaves. Each step lives in a file of its own; see README.md here.
#pragma once

#include "Method.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace method {

// A set of chart columns (at most 256: every set of 8 variables).
struct ColumnSet {
    std::array<uint64_t, 4> w{};
    void Set(int i) { w[i >> 6] |= uint64_t(1) << (i & 63); }
    bool Test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    bool Empty() const { return !(w[0] | w[1] | w[2] | w[3]); }
    int Count() const
    {
        int n = 0;
        for (uint64_t x : w)
            if (x)  // std::popcount is a library call where the processor has no instruction for it
                n += std::popcount(x);
        return n;
    }
    bool Meets(const ColumnSet& o) const
    {
        return (w[0] & o.w[0]) | (w[1] & o.w[1]) | (w[2] & o.w[2]) | (w[3] & o.w[3]);
    }
    bool Within(const ColumnSet& o) const  // every column of this is in o
    {
        return !((w[0] & ~o.w[0]) | (w[1] & ~o.w[1]) | (w[2] & ~o.w[2]) | (w[3] & ~o.w[3]));
    }
    void Add(const ColumnSet& o)
    {
        for (int k = 0; k < 4; ++k)
            w[k] |= o.w[k];
    }
    void Remove(const ColumnSet& o)
    {
        for (int k = 0; k < 4; ++k)
            w[k] &= ~o.w[k];
    }
    int First() const
    {
        for (int k = 0; k < 4; ++k)
            if (w[k])
                return k * 64 + std::countr_zero(w[k]);
        return -1;
    }
};

// The chart left after the core, as a set system: which columns each candidate prime covers
// and which candidates cover each column. The minimum search and the dead-end listing run
// over it.
struct ReducedChart {
    std::vector<int> primes;                    // candidate primes (indices into SideSolution::primes), ascending
    std::vector<int> cost;                      // literals of each candidate
    std::vector<ColumnSet> cols;                // columns of each candidate
    std::vector<std::vector<int>> coveringPrimes;  // candidates of each column, cheapest first
    ColumnSet all;                              // the columns to cover
};

// A term's number among the 4^n word pairs of n variables.
inline int TermIndex(const Term& t, int n) { return int(t.mask << n | t.value); }

// ---- the steps, in the order SolveSide runs them ----

// Gluing.cpp: the textbook levels of gluing over the targets and don't-cares (s.levels).
void Glue(SideSolution& s);
// Gluing.cpp: the order the main window's gluing leaves its primes in.
std::vector<Term> EngineOrder(int n, const std::vector<uint32_t>& input);
// Gluing.cpp: the primes of the levels in the main window's order (s.primes); `entered` as
// for SolveSide.
void OrderPrimes(SideSolution& s, const std::vector<uint32_t>* entered);

// Chart.cpp: the chart, the primes that cover no target, the core and the columns it leaves
// (s.chart, uselessPrimes, essentialColumn, core, petrickColumns). Returns each prime's columns.
std::vector<ColumnSet> ChartAndCore(SideSolution& s);
// Chart.cpp: the columns the core leaves, renumbered, and the primes that can still cover them.
ReducedChart ReduceChart(const SideSolution& s, const std::vector<ColumnSet>& cols);
// Chart.cpp: the primes in no dead-end form, ascending.
std::vector<int> PrimesInNoDeadEnd(const std::vector<ColumnSet>& cols, int columns);

// Petrick.cpp: Petrick's method as written by hand (s.petrickSums, petrickKept, petrickSteps,
// petrickExpanded).
void Petrick(SideSolution& s, const Limits& limits);

// DeadEnds.cpp: every dead-end form, the first of the order kept, and how many there are
// (s.deadEnds, deadEndCount, deadEndCountExact, deadEndsInOrder). `lowest`: no cover of the
// reduced chart costs less.
void ListDeadEnds(SideSolution& s, const ReducedChart& r, int lowest, const Limits& limits);

// DeadEnds.cpp: the minimum (the core and the least cover found, `minimumCover`) and the list
// made to agree: s.minimum, minimumLiterals and minimumProven settled, the minimum put first
// in the list when the list does not hold it.
void SettleMinimum(SideSolution& s, const std::vector<int>& minimumCover, const Limits& limits);

// Chart.cpp: the core and a cover of the reduced chart (its candidates, in any order) as one form:
// ascending prime indices.
std::vector<int> WithCore(const std::vector<int>& core, const ReducedChart& r, const std::vector<int>& chosen);

}  // namespace method
