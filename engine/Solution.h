// What explains a minimisation: the gluing as it ran (recorded by GlueAll), the implicant
// chart, the essential primes, the cost of every dead-end DNF, an exact minimum DNF, and the
// whole solution as plain text. Reads the engine's state; changes nothing in it.
#pragma once

#include "Engine.h"

#include <string>
#include <vector>

// ---- the gluing, level by level, as GlueAll ran it ------------------------------------
struct TraceTerm {
    TTerm term;
    bool glued = false;  // glued with some term during the pass over this level
};

struct TraceLevel {
    // Terms formed at this level (level 0: the entered conjunctions), by group (number of
    // positive literals), after duplicates were removed; terms carried over unchanged from an
    // earlier level are left out.
    std::vector<std::vector<TraceTerm>> groups;
    int duplicatesRemoved = 0;  // copies removed when this level was formed
    int carried = 0;            // terms carried over from earlier levels
};

// Filled by GlueAll (level 0 and one level per pass); released by FreeEngineResults.
extern std::vector<TraceLevel> GlueTrace;

// ---- the chart and the costs ------------------------------------------------------------
struct SolutionFacts {
    int kolPer = 0;
    std::vector<TTerm> sdnf;              // entered conjunctions, entry order
    std::vector<bool> repeated;           // entered before
    std::vector<int> columns;             // index in sdnf of each distinct conjunction
    std::vector<TTerm> primes;            // reduced DNF order
    std::vector<std::vector<bool>> chart; // chart[prime][column]
    std::vector<bool> essentialColumn;    // covered by one prime only
    std::vector<int> essential;           // the primes of the core, ascending
    std::vector<std::vector<int>> tups;   // prime indices of each listed DNF, as the box shows them
    std::vector<int> tupLiterals;         // literals of each listed DNF
    bool stopped = false;
    int minimumLiterals = 0;              // over every cover by primes
    std::vector<int> minimum;             // one cover with that many literals
    std::vector<bool> minimal;            // listed DNF has minimumLiterals
    int minimumListed = -1;               // the first listed DNF that is minimal, or -1
};

// Reads the engine's state after a minimisation (Primes, SdnfTerms, TupChoices, GlueTrace).
SolutionFacts ExplainSolution();

// The least number of literals of a DNF of the given primes that covers every conjunction
// (exact), with one such selection (indices into primes, ascending).
int MinimumCover(const std::vector<TTerm>& primes, const std::vector<TTerm>& conjunctions,
                 std::vector<int>& selection);

int LiteralCount(const TTerm& t);

// ---- text ------------------------------------------------------------------------------
// x1·¬x2 for a conjunction (1 for the constant 1); " ∨ " between conjunctions. UTF-8.
std::string ConjunctionText(const TTerm& t, int kolPer);
std::string DnfText(const std::vector<TTerm>& terms, int kolPer);
// The term in {0, 1, –} notation, x1 first.
std::string DashText(const TTerm& t, int kolPer);
// The whole solution as plain text, with the lines
//   Сокращенная ДНФ: <DNF>
//   Тупиковая ДНФ №<k>: <DNF>[ — минимальная]
//   Минимальная ДНФ: <DNF>
std::string SolutionText(const SolutionFacts& f);
