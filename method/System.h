// A system of functions minimised together: 2 to 16 functions of the same 2 to 8 variables
// (the outputs of one circuit), each with its own ones and don't-cares. A conjunction that
// serves several outputs is built once, so the cost of a system is first the literals of its
// distinct conjunctions (a shared one counted once), then the number of conjunction uses over
// all outputs. The steps as a course teaches them: the gluing with the outputs' labels (a
// glued term keeps the outputs both parents share), the system's prime implicants (the primes
// of every product of outputs), the joint chart with a column per set of each output, its
// core, and the proven minimum through the exact solver (SystemCover.h). Dually for the CNF
// over the zeros. Plain C++, no Qt, no state.
#pragma once

#include "Method.h"
#include "Report.h"

#include <cstdint>
#include <string>
#include <vector>

namespace method {

constexpr int SystemMinOutputs = 2, SystemMaxOutputs = 16;

struct System {
    int vars = 0;
    std::vector<Function> outputs;  // f1 … fm, each of `vars` variables
};

// The outputs a term may serve: bit i is f(i+1).
using Outputs = uint32_t;

// "{f1, f3}"
std::string OutputsText(Outputs label);

struct SystemGlueTerm {
    Term term;
    std::vector<uint32_t> sets;  // the sets it covers, ascending
    Outputs label = 0;           // the outputs of which it is an implicant (of ones and don't-cares)
    bool glued = false;          // ✓: glued into a term that keeps its whole label (not a prime)
    bool dontCareOnly = false;   // covers no target of any output of its label
};

struct SystemGlueLevel {
    int literals = 0;
    // By group (number of ones in the term's value); in each, by the term's word.
    std::vector<std::vector<SystemGlueTerm>> groups;
};

// A column of the joint chart: a target set of one output.
struct SystemColumn {
    int output = 0;  // 0-based
    uint32_t set = 0;
};

struct SystemSide {
    Side side = Side::Dnf;
    int vars = 0;
    int outputs = 0;
    std::vector<std::vector<uint32_t>> targets;  // by output: its ones (Dnf) or zeros (Cnf)

    std::vector<SystemGlueLevel> levels;
    // The system's primes: largest cubes first, then by group and word; with their labels.
    std::vector<Term> primes;
    std::vector<Outputs> labels;
    std::vector<int> useless;  // cover no target of an output of their label: not in the chart

    std::vector<SystemColumn> columns;     // grouped by output, each output's sets ascending
    std::vector<std::vector<int>> chart;   // by column: the primes that may cover it, ascending
    std::vector<bool> essentialColumn;     // one prime only
    std::vector<std::vector<int>> core;    // by output: the primes the core puts in it, ascending

    // By output: the primes of its form, ascending. When not proven (the solver's time ran
    // out), the best system found: never called minimal.
    std::vector<std::vector<int>> minimum;
    bool proven = true;
    int lowerBound = 0;        // no system has fewer literals (Literals() when proven)
    bool bySolver = false;     // the core left columns: the exact solver was asked

    // The distinct primes of the minimum, ascending; their literals; the uses over all outputs.
    std::vector<int> Distinct() const;
    int Literals() const;
    int Uses() const;
    // The outputs whose forms hold prime p.
    Outputs UsedBy(int p) const;
};

// Each output minimised alone (method::Solve), for comparison.
struct SeparateMinimum {
    int literals = 0;
    int terms = 0;
    bool proven = true;
    std::vector<Term> form;
};

struct SystemSolution {
    System system;
    SystemSide dnf, cnf;
    std::vector<SeparateMinimum> separateDnf, separateCnf;  // by output

    const SystemSide& SideOf(Side s) const { return s == Side::Dnf ? dnf : cnf; }
    const std::vector<SeparateMinimum>& SeparateOf(Side s) const { return s == Side::Dnf ? separateDnf : separateCnf; }
};

// Why `system` is not one (empty when it is): the count of outputs, of variables, a function of
// another number of variables (naming it: «f3 — функция 4 переменных, а f1 — 3»).
std::string SystemFault(const System& system);

// One side; `seconds`: the exact solver's time limit (0: none: the best greedy system, proven
// only when the core settles it). Throws std::invalid_argument when SystemFault says so.
SystemSide SolveSystemSide(const System& system, Side side, double seconds = 10);
// Both sides and each output alone.
SystemSolution SolveSystem(const System& system, double seconds = 10);

// The result lines of a side, as the command line prints them and the window and documents
// show them: «Минимальная система ДНФ: конъюнкций: c, литералов: l», then «  f1 = …» a line.
std::string SystemResultText(const SystemSide& s);

// The circuit of the system's minimum (or best found) of side options.from: every distinct
// term one gate, shared by the outputs whose forms hold it; its heading: «Схема системы в
// базисе И-НЕ из минимальной системы ДНФ» («… из лучшей найденной системы ДНФ»).
Circuit BuildSystemCircuit(const SystemSolution& s, const CircuitOptions& options);
std::string SystemCircuitHeading(const SystemSolution& s, const CircuitOptions& options);

// The report: the system, then each side's steps (the labelled gluing, the primes, the joint
// chart, its core, the minimum and the outputs alone), the Karnaugh maps of each output (2–6
// variables) with a shared conjunction in one colour in every map. `extent` as for
// MakeReport: a summary cuts the long tables of 7–8 variables in the document blocks.
struct SystemReport {
    std::string title;           // «Система функций»
    std::vector<Block> summary;  // the minimal systems (the window's line above the steps)
    std::vector<Block> blocks;   // everything, in reading order
    // The circuits of each side's minimum (И, ИЛИ, НЕ and И-НЕ of the DNF, И, ИЛИ, НЕ and
    // ИЛИ-НЕ of the CNF), their steps in `blocks`; a document draws each picture before the
    // block `at` (the netlist's «Схема:»).
    struct CircuitFigure {
        Circuit circuit;
        std::string heading;
        std::string pictureId;   // «system-dnf-nand» …
        size_t at = 0;
    };
    std::vector<CircuitFigure> circuits;
};
SystemReport MakeSystemReport(const SystemSolution& s, Extent extent = Extent::Full);

}  // namespace method
