// The Quine–McCluskey method as a course teaches it, for any function of 2 to 8 variables:
// gluing level by level with the sets each term covers, the prime implicants, the implicant
// chart and its core, Petrick's method, every dead-end form and an exact minimum; for the
// DNF over the ones and, dually, for the CNF over the zeros. Plain C++, no state.
#pragma once

#include "Function.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace method {

// Dnf: terms are implicants (cubes of ones and don't-cares), the chart's columns the ones.
// Cnf: terms are cubes of zeros and don't-cares; each stands for the disjunction that is 0
// exactly on it (the cube ¬x1·x2 is the clause (x1 ∨ ¬x2)), the chart's columns the zeros.
enum class Side { Dnf, Cnf };

struct GlueTerm {
    Term term;
    std::vector<uint32_t> sets;  // the sets it covers, ascending
    bool glued = false;          // ✓: glued with another term; absorbed by what they formed
    bool dontCareOnly = false;   // covers only don't-cares
};

struct GlueLevel {
    int literals = 0;  // of every term at this level (vars at level 0)
    // Terms formed at this level, by group (number of ones in the term's value), in the order
    // gluing formed them, duplicates removed.
    std::vector<std::vector<GlueTerm>> groups;
    int duplicatesRemoved = 0;
};

struct PetrickStep {
    // The sum of products after the first `sums` sums were multiplied out, with absorption;
    // each product as ascending prime indices, products in the dead-end order (literals,
    // then count, then the lists).
    size_t sums = 0;
    std::vector<std::vector<int>> products;  // at most Limits::petrickShown
    size_t count = 0;                        // how many there are in all
};

struct Limits {
    size_t deadEndsShown = 1000;     // dead-end forms listed, in order
    size_t petrickShown = 200;       // products shown in one expansion step
    size_t petrickExpandMax = 500;   // an expansion step with more products stops the expansion
    // Search nodes spent listing the dead-end forms in order. 0: by the number of variables:
    // 300,000 at 7, which lists all but a few in a hundred random functions in order; else
    // 30,000, which is enough up to 6, while at 8 even a million seldom is.
    uint64_t listBudget = 0;
    uint64_t countBudget = 10000;    // and, when there are more than the list holds, counting them
    uint64_t minimumBudget = 5000;   // search nodes spent proving the minimum (fewer on a large chart)
    // When those run out, the exact solver settles the minimum within this many seconds.
    // 0: no solver (the minimum may then be left unproven).
    double solverSeconds = 10;
};

struct SideSolution {
    Side side = Side::Dnf;
    int vars = 0;
    std::vector<uint32_t> targets;    // the chart's columns: ones (Dnf) or zeros (Cnf), ascending
    std::vector<uint32_t> dontCares;  // ascending

    std::vector<GlueLevel> levels;
    // Every prime, in the reduced form's order (the order the main window's gluing gives).
    std::vector<Term> primes;
    std::vector<int> uselessPrimes;        // cover no target: left out of the chart
    std::vector<std::vector<bool>> chart;  // chart[prime][column]
    std::vector<bool> essentialColumn;     // covered by one prime only
    std::vector<int> core;                 // the primes of the core, ascending

    // Petrick's method over the columns the core leaves uncovered.
    std::vector<int> petrickColumns;            // indices into targets
    std::vector<std::vector<int>> petrickSums;  // for each of those columns, the primes covering it
    // The sums left when repeated sums and sums containing another are absorbed
    // ((A ∨ B)·A = A), indices into petrickSums; the expansion multiplies these.
    std::vector<int> petrickKept;
    std::vector<PetrickStep> petrickSteps;      // after each multiplication (the first sum alone first)
    bool petrickExpanded = true;                // false: stopped at Limits::petrickExpandMax
    size_t petrickLimit = 0;                    // the Limits::petrickExpandMax the expansion ran with

    // Every dead-end form (a cover of the targets by primes from which no prime can be
    // dropped), ascending prime indices, in order: fewer literals, fewer terms, then the lists
    // compared lexicographically. At most Limits::deadEndsShown of them, the first of the order.
    std::vector<std::vector<int>> deadEnds;
    uint64_t deadEndCount = 0;     // how many there are in all,
    bool deadEndCountExact = true; // or, when false, more than deadEndCount
    // false when listing them in order took too long: deadEnds then holds the minimum and the
    // forms found first, in order among themselves, and deadEndCount is a lower bound.
    bool deadEndsInOrder = true;
    // When not in order: every dead-end form of at most this many literals is in deadEnds
    // (a pass of the listing that ended listed them all); -1 when no pass ended.
    int deadEndsCompleteTo = -1;
    std::vector<int> primesInNoDeadEnd;  // ascending

    // The least literals of a dead-end form, and the first form of the list that has them:
    // always deadEnds[0]. When neither the search nor the exact solver could prove it in time
    // (minimumProven false), the cheapest form found: it is then never called minimal.
    int minimumLiterals = 0;
    std::vector<int> minimum;
    bool minimumProven = true;
    int minimumLowerBound = 0;  // no form has fewer literals (minimumLiterals when proven)
    bool minimumBySolver = false;  // the exact solver was asked

    // Literals of a selection of primes.
    int Literals(const std::vector<int>& which) const;
};

struct Solution {
    Function function;
    SideSolution dnf, cnf;
};

// `entered`: the ones in the order they were entered in the main window's grid, which its
// gluing follows; the primes are then listed in the order the main window shows them.
Solution Solve(const Function& f, const Limits& limits = {}, const std::vector<uint32_t>* entered = nullptr);
SideSolution SolveSide(const Function& f, Side side, const Limits& limits = {},
                       const std::vector<uint32_t>* entered = nullptr);

// How a list of forms found elsewhere (the main window's boxes, a learner's answer) relates to
// the dead-end forms: for each, the index in deadEnds of the same form, -2 when it is a
// dead-end form beyond the listed ones, or -1; and, for a cover that is not a dead-end form,
// the indices of its terms that can be dropped (each alone). Terms must be primes of `s`.
struct FormRelation {
    int deadEnd = -1;
    std::vector<int> redundant;  // positions in the given form
};
FormRelation RelateForm(const SideSolution& s, const std::vector<Term>& form);

// The positions of the terms that can be dropped, each alone: every target set a term covers
// another term of the list covers too (a term covering no target is one of them). Repeated
// terms each count: two copies make each other droppable.
std::vector<int> DroppableTerms(const std::vector<Term>& terms, const std::vector<uint32_t>& targets);

}  // namespace method
