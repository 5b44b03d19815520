// The circuits of systems of functions: every output of every netlist simulated on every set
// against its function (don't-cares free), for seeded systems of 2–6 variables and 2–4
// outputs, in every basis, from either side, with and without the negated inputs and at every
// fan-in limit; a term several outputs hold built once; the text's lines and counts.
#include "Circuit.h"
#include "System.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

using namespace method;

namespace {

// Builds the same system for the same seed everywhere: the standard fixes the output of
// mt19937_64, and plain remainders are used instead of a distribution, whose results differ
// between libraries. Sets are visited in ascending order, so both lists of a function come out
// sorted, and no set lands in both.
System Seeded(int vars, int outputs, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    System sys;
    sys.vars = vars;
    for (int i = 0; i < outputs; ++i) {
        Function f;
        f.vars = vars;
        // Drawn anew for each output, 20 to 69 per cent. With 20, r of 0–19 gives a one, 20–29 a
        // don't-care and 30–99 a zero; even at 69 the zeros keep r of 79–99.
        const int ones = 20 + int(rng() % 50);
        for (uint32_t s = 0; s < (1u << vars); ++s) {
            const int r = int(rng() % 100);
            if (r < ones)
                f.ones.push_back(s);
            else if (r < ones + 10)
                f.dontCares.push_back(s);
        }
        sys.outputs.push_back(f);
    }
    return sys;
}

// The value of every gate on `set` (x1 the highest bit), each from gates before it only.
std::vector<bool> Evaluate(const Circuit& c, uint32_t set)
{
    // Grows by one value per gate, so its size during the loop is the number of the gate being
    // worked out.
    std::vector<bool> g;
    auto value = [&](const Signal& s) {
        // Indices of variables start at 1: with 3 variables x1 is shifted by 2 and x3 by 0. The
        // kind is tested first because a gate's index may exceed c.vars, and a negative shift is
        // undefined.
        const bool x = s.kind == Signal::Kind::Var || s.kind == Signal::Kind::NegVar ? (set >> (c.vars - s.index)) & 1 : false;
        switch (s.kind) {
        case Signal::Kind::Var: return x;
        case Signal::Kind::NegVar: return !x;
        case Signal::Kind::Gate:
            EXPECT_LT(size_t(s.index), g.size()) << "a gate read before it is made";
            // The bound is tested again because EXPECT_LT only records the failure and goes on; a
            // forward reference then reads as false instead of going past the end of g.
            return size_t(s.index) < g.size() && g[size_t(s.index)];
        case Signal::Kind::Zero: return false;
        case Signal::Kind::One: return true;
        }
        return false;
    };
    for (const Gate& gate : c.gates) {
        bool all = true, any = false;
        for (const Signal& s : gate.inputs) {
            const bool v = value(s);
            all = all && v;
            any = any || v;
        }
        // НЕ shares the last branch with И-НЕ: with a single input `all` is that input, so !all is
        // its negation.
        const bool v = gate.kind == GateKind::And ? all : gate.kind == GateKind::Or ? any
                       : gate.kind == GateKind::Nor ? !any : !all;  // НЕ, И-НЕ
        g.push_back(v);
    }
    std::vector<bool> out;
    // Read after all gates have values, so an output may name any gate, or a variable or constant
    // directly.
    for (const Signal& s : c.outputs)
        out.push_back(value(s));
    return out;
}

bool Contains(const std::vector<uint32_t>& sets, uint32_t s) { return std::find(sets.begin(), sets.end(), s) != sets.end(); }

// The text's netlist lines: gates «  Э<k> = ГЕЙТ(…)» in order, then «  f<i> = …», and the
// summary line counting them.
void CheckText(const Circuit& c, const std::string& what)
{
    std::istringstream in(writers::BlocksText(CircuitSteps(c, "Схема системы")));
    std::string line;
    bool netlist = false;
    size_t gates = 0, outputs = 0, inputs = 0;
    // Start at -1, which no count can equal, so a text without its summary line fails the
    // comparisons below.
    int summaryGates = -1, summaryInputs = -1;
    while (std::getline(in, line)) {
        // Lines before this heading are skipped, so earlier steps that happen to begin like a gate
        // or an output aren't counted.
        if (line == "Схема:") {
            netlist = true;
            continue;
        }
        if (!netlist)
            continue;
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("  Э", 0) == 0) {
            EXPECT_EQ(outputs, 0u) << what << ": a gate after the outputs";
            EXPECT_EQ(line, "  " + GateLine(c, gates)) << what;
            ++gates;
            // The inputs are separated by commas, so a gate of three inputs shows two commas and
            // counts 3, and a gate of one input shows none and counts 1.
            inputs += size_t(std::count(line.begin(), line.end(), ',')) + 1;
        } else if (line.rfind("  f", 0) == 0) {
            // Fatal, since the next check indexes c.outputs with this count. It leaves only this
            // function; the calling test goes on.
            ASSERT_LT(outputs, c.outputs.size()) << what << ": " << line;
            EXPECT_EQ(line, "  f" + std::to_string(outputs + 1) + " = " + SignalText(c.outputs[outputs])) << what;
            ++outputs;
        } else if (line.rfind("Элементов: ", 0) == 0) {
            // sscanf returns 2 only when both numbers were read. Nothing after the summary line is
            // looked at.
            EXPECT_EQ(std::sscanf(line.c_str(), "Элементов: %d, входов: %d", &summaryGates, &summaryInputs), 2) << line;
            break;
        }
    }
    EXPECT_EQ(gates, c.gates.size()) << what;
    EXPECT_EQ(outputs, c.outputs.size()) << what;
    EXPECT_EQ(summaryGates, int(gates)) << what;
    EXPECT_EQ(summaryInputs, int(inputs)) << what;
    // With the check above, this ties three numbers together: inputs counted in the lines, inputs
    // stated by the text and inputs of the circuit itself.
    EXPECT_EQ(summaryInputs, c.Inputs()) << what;
}

TEST(SystemCircuit, EveryOutputOnEverySet)
{
    int built = 0;
    for (int vars = 2; vars <= 6; ++vars)
        for (int m = 2; m <= 4; ++m)
            for (uint64_t seed = 1; seed <= 3; ++seed) {
                // The seed is distinct for each system, as m and seed stay single digits: 4
                // variables, 3 outputs and seed 2 give 432.
                const System sys = Seeded(vars, m, uint64_t(vars) * 100 + uint64_t(m) * 10 + seed);
                // Solved once per system; both sides and every choice of options below build from
                // this one solution.
                const SystemSolution sol = SolveSystem(sys);
                for (const Side side : {Side::Dnf, Side::Cnf})
                    for (const Basis basis : {Basis::AndOrNot, Basis::Nand, Basis::Nor})
                        for (const bool inverted : {false, true})
                            for (const int fanIn : {0, 2, 3, 4}) {
                                const CircuitOptions o{basis, side, fanIn, inverted};
                                const Circuit c = BuildSystemCircuit(sol, o);
                                std::ostringstream what;
                                what << vars << " переменных, " << m << " функций, seed " << seed << ", "
                                     << BasisName(basis) << (side == Side::Dnf ? " ДНФ" : " КНФ") << ", fan-in "
                                     << fanIn << (inverted ? ", ¬x" : "");
                                // Fatal, because the loop below indexes the evaluated outputs up
                                // to m.
                                ASSERT_EQ(c.outputs.size(), size_t(m)) << what.str();
                                for (uint32_t set = 0; set < (1u << vars); ++set) {
                                    const std::vector<bool> v = Evaluate(c, set);
                                    for (int i = 0; i < m; ++i) {
                                        const Function& f = sys.outputs[size_t(i)];
                                        if (Contains(f.dontCares, set))
                                            continue;
                                        EXPECT_EQ(v[size_t(i)], Contains(f.ones, set))
                                            << what.str() << ": f" << i + 1 << " на наборе " << set;
                                    }
                                }
                                // The basis, the widths, no gate made twice, every gate used.
                                std::set<std::pair<int, std::multiset<std::pair<int, int>>>> seen;
                                // Marked by the outputs here and by the gates' inputs in the loop
                                // below.
                                std::vector<bool> used(c.gates.size(), false);
                                for (const Signal& s : c.outputs)
                                    if (s.kind == Signal::Kind::Gate)
                                        used[size_t(s.index)] = true;
                                for (size_t g = 0; g < c.gates.size(); ++g) {
                                    const Gate& gate = c.gates[g];
                                    if (basis == Basis::Nand) {
                                        EXPECT_EQ(gate.kind, GateKind::Nand) << what.str();
                                    } else if (basis == Basis::Nor) {
                                        EXPECT_EQ(gate.kind, GateKind::Nor) << what.str();
                                    } else {
                                        EXPECT_TRUE(gate.kind == GateKind::And || gate.kind == GateKind::Or ||
                                                    gate.kind == GateKind::Not) << what.str();
                                    }
                                    // A limit of 0 stands for no limit, so there is no width to
                                    // check.
                                    if (fanIn > 0) {
                                        EXPECT_LE(gate.inputs.size(), size_t(fanIn)) << what.str();
                                    }
                                    // A multiset ignores the order of inputs but keeps repeats, so
                                    // gates on (x1, x2) and (x2, x1) of one kind count as the same
                                    // gate.
                                    std::multiset<std::pair<int, int>> key;
                                    for (const Signal& s : gate.inputs) {
                                        key.emplace(int(s.kind), s.index);
                                        if (s.kind == Signal::Kind::NegVar) {
                                            EXPECT_TRUE(inverted) << what.str();
                                        }
                                        // Only a reference to an earlier gate counts as use, which
                                        // also keeps the index within `used`.
                                        if (s.kind == Signal::Kind::Gate && size_t(s.index) < g)
                                            used[size_t(s.index)] = true;
                                    }
                                    EXPECT_TRUE(seen.emplace(int(gate.kind), key).second)
                                        << what.str() << ": a gate made twice, " << GateLine(c, g);
                                }
                                // Needs its own loop: a gate's readers come after it, so its mark
                                // is final only when all gates have been seen.
                                for (size_t g = 0; g < c.gates.size(); ++g) {
                                    EXPECT_TRUE(used[g]) << what.str() << ": " << GateLine(c, g) << " feeds nothing";
                                }
                                // Without a limit, И, ИЛИ, НЕ: one gate a distinct term of two literals or more.
                                if (basis == Basis::AndOrNot && fanIn == 0) {
                                    const SystemSide& ss = sol.SideOf(side);
                                    int wide = 0;
                                    // A term of one literal needs no gate to join literals, so it
                                    // is left out of the expected count.
                                    for (int p : ss.Distinct())
                                        wide += ss.primes[size_t(p)].Literals() >= 2 ? 1 : 0;
                                    EXPECT_EQ(c.Count(side == Side::Dnf ? GateKind::And : GateKind::Or),
                                              wide)
                                        << what.str();
                                }
                                if (fanIn == 0 || fanIn == 2)
                                    CheckText(c, what.str());
                                ++built;
                            }
            }
    // 45 systems with 48 choices of options each, 2160 circuits; a loop that was cut short or
    // skipped would show here.
    EXPECT_EQ(built, 5 * 3 * 3 * 2 * 3 * 2 * 4);
}

// A conjunction two outputs share is one gate feeding both of their ИЛИ, and the steps say so.
TEST(SystemCircuit, SharedConjunctionBuiltOnce)
{
    // f1 = x1·x2 ∨ x3, f2 = x1·x2 ∨ ¬x3 over 3 variables.
    const std::vector<std::vector<Term>> forms = {{{0b110, 0b110}, {0b001, 0b001}}, {{0b110, 0b110}, {0b001, 0}}};
    for (const Basis basis : {Basis::AndOrNot, Basis::Nand}) {
        // With negated inputs allowed, ¬x3 costs no gate. In the И-НЕ basis f1 is NAND(NAND(x1,
        // x2), ¬x3) and f2 is NAND(NAND(x1, x2), x3), so both bases have the same three-gate
        // shape.
        const Circuit c = BuildSystemCircuit(forms, 3, {basis, Side::Dnf, 0, true});
        const GateKind term = basis == Basis::AndOrNot ? GateKind::And : GateKind::Nand;
        int shared = -1;
        // Vectors are compared in order, so the gate must list x1 before x2 to be found.
        for (size_t g = 0; g < c.gates.size(); ++g)
            if (c.gates[g].kind == term && c.gates[g].inputs ==
                    std::vector<Signal>{{Signal::Kind::Var, 1}, {Signal::Kind::Var, 2}}) {
                EXPECT_EQ(shared, -1) << "x1·x2 built twice";
                shared = int(g);
            }
        // Fatal, as -1 would make the searches for the shared gate below meaningless.
        ASSERT_GE(shared, 0);
        for (const Signal& out : c.outputs) {
            ASSERT_EQ(out.kind, Signal::Kind::Gate);
            const std::vector<Signal>& in = c.gates[size_t(out.index)].inputs;
            EXPECT_NE(std::find(in.begin(), in.end(), Signal{Signal::Kind::Gate, shared}), in.end());
        }
        EXPECT_EQ(c.gates.size(), 3u);  // the term and two outputs' gates
        const std::string text = writers::BlocksText(CircuitSteps(c));
        // Gates are numbered from 0 in the vector and from 1 in the text, hence the + 1.
        EXPECT_NE(text.find("Общие элементы нескольких функций: Э" + std::to_string(shared + 1) + " — f1, f2."),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("а не доказанно минимальная схема"), std::string::npos);
    }
}

// Outputs without a gate of their own: a constant, a variable, the same form twice.
TEST(SystemCircuit, OutputsWithoutGates)
{
    // Terms are a mask and a value. An empty mask constrains nothing, so {0, 0} is the constant 1;
    // {0b100, 0b100} is x1; the next two are both x1·x2; a form without terms is an empty
    // disjunction, the constant 0.
    const std::vector<std::vector<Term>> forms = {{{0, 0}}, {{0b100, 0b100}}, {{0b110, 0b110}}, {{0b110, 0b110}}, {}};
    const Circuit c = BuildSystemCircuit(forms, 3, {Basis::AndOrNot, Side::Dnf, 0, false});
    ASSERT_EQ(c.outputs.size(), 5u);
    EXPECT_EQ(c.outputs[0], (Signal{Signal::Kind::One, 0}));
    EXPECT_EQ(c.outputs[1], (Signal{Signal::Kind::Var, 1}));
    EXPECT_EQ(c.outputs[2], c.outputs[3]);
    EXPECT_EQ(c.outputs[4], (Signal{Signal::Kind::Zero, 0}));
    // Only x1·x2 needs a gate, and both outputs holding it name that one.
    EXPECT_EQ(c.gates.size(), 1u);
    // The text must still give a line to each of the five outputs, though three of them have no
    // gate.
    CheckText(c, "constants");
}

}  // namespace
