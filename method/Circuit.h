// A minimal form realised as a circuit of logic gates: in the basis И, ИЛИ, НЕ, in the Sheffer
// basis (И-НЕ) or in the Peirce basis (ИЛИ-НЕ), from the DNF or from the CNF, with a limit on a
// gate's inputs and with or without the negated inputs ¬xi. It is the realisation of the form
// it is given, built as a course builds it (double negation, De Morgan's law), with a
// single-literal term wired straight in and one shared inverter a variable where a negation is
// needed; not a search for the smallest circuit. Plain C++, no Qt.
#pragma once

#include "Method.h"

#include <string>
#include <vector>

namespace method {

struct Block;

enum class Basis { AndOrNot, Nand, Nor };

enum class GateKind { And, Or, Not, Nand, Nor };

// What a gate's input (or the output) is wired to.
struct Signal {
    enum class Kind { Var, NegVar, Gate, Zero, One };
    Kind kind = Kind::Zero;
    int index = 0;  // Var, NegVar: the variable, 1 for x1; Gate: the gate, 0 for Э1
    bool operator==(const Signal&) const = default;
};

struct Gate {
    GateKind kind = GateKind::And;
    std::vector<Signal> inputs;
    int level = 1;  // 1 + the highest level of a gate among its inputs (inputs are level 0)
};

struct CircuitOptions {
    Basis basis = Basis::AndOrNot;
    Side from = Side::Dnf;         // the form realised: a DNF or a CNF
    int fanIn = 0;                 // the most inputs a gate has, 2 or more; 0: no limit
    bool invertedInputs = false;   // ¬x1 … ¬xn are given as inputs beside x1 … xn
};

// A netlist: gates in order, each fed only by inputs and earlier gates; the output. A system's
// circuit has several outputs, f1 … fm, one a form, and its gates are shared among them.
struct Circuit {
    int vars = 0;
    CircuitOptions options;
    std::vector<Term> form;        // the form realised, as terms of options.from (a system's: f1's)
    std::vector<Gate> gates;
    Signal output;                 // (a system's: f1's)
    // A system's forms and outputs, f1 first; empty for one function's circuit.
    std::vector<std::vector<Term>> forms;
    std::vector<Signal> outputs;

    struct NamedOutput {
        std::string name;          // «f», or «f1» … of a system
        Signal signal;
        const std::vector<Term>* form;
    };
    std::vector<NamedOutput> Outputs() const;

    int Inputs() const;              // the inputs of all gates (the cost)
    int Count(GateKind kind) const;  // gates of a kind
    int Levels() const;              // the highest gate level, 0 without gates
};

// The circuit of `form` (terms of `from`, as SideSolution::primes of that side hold them).
Circuit BuildCircuit(const std::vector<Term>& form, int vars, const CircuitOptions& options);
// The first minimal form of the side options.from of `s`, or its dead-end form `deadEnd`
// (an index into that side's deadEnds).
Circuit BuildCircuit(const Solution& s, const CircuitOptions& options, size_t deadEnd = 0);
// The circuit of a system's forms (each as for one function, f1 first): a term several forms
// hold is built once and feeds each of their outputs, and so is every inverter.
Circuit BuildSystemCircuit(const std::vector<std::vector<Term>>& forms, int vars, const CircuitOptions& options);

// The heading of a solution's circuit: «Схема в базисе И-НЕ из минимальной ДНФ», «… из
// тупиковой КНФ 3» (deadEnd 2), «… из лучшей найденной ДНФ» when the minimum is not proven.
std::string CircuitHeading(const Solution& s, const CircuitOptions& options, size_t deadEnd = 0);

// Names as the text shows them: «И-НЕ», «И, ИЛИ, НЕ»; «Э3», «x1», «¬x1», «0».
const char* GateName(GateKind kind);
const char* BasisName(Basis basis);
std::string SignalText(const Signal& s);
// A gate's line of the netlist, without its indent: «Э3 = И-НЕ(x1, Э1)».
std::string GateLine(const Circuit& c, size_t gate);
// The output formula in the basis: x1·x2 ∨ ¬x3, (x1 | x2) | x3, (x1 ↓ x2) ↓ x3.
std::string CircuitFormula(const Circuit& c);

// The steps as report blocks: the form, the double negation and De Morgan's law as they apply,
// the formula in the basis, the netlist (a line a gate, «  Э1 = И(x1, x2)», then «  f = Э1»),
// the cost («Элементов: 3, входов: 7») with the gates by kind, and what the circuit is (the
// realisation of the form, not a proven minimal circuit). `heading` opens them when not empty.
// A system's circuit: the same for each output's form, its outputs «  f1 = Э5» a line, and
// the elements shared by several outputs.
std::vector<Block> CircuitSteps(const Circuit& c, const std::string& heading = {});

}  // namespace method
