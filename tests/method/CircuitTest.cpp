// The circuits of the minimal forms: every netlist simulated on every set by a simulator of
// its own against the function, in every basis, from either form, with and without the
// negated inputs and at every fan-in limit; the basis, the widths and the text's counts.
#include "Circuit.h"
#include "Method.h"
#include "Report.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>

using namespace method;

namespace {

const Basis Bases[] = {Basis::AndOrNot, Basis::Nand, Basis::Nor};
const Side Froms[] = {Side::Dnf, Side::Cnf};
const int FanIns[] = {0, 2, 3, 4};

// The value of signal `s` on `set` (x1 the highest bit), the gates evaluated in their order.
bool Value(const Signal& s, uint32_t set, int vars, const std::vector<bool>& gates)
{
    switch (s.kind) {
    case Signal::Kind::Var: return (set >> (vars - s.index)) & 1;
    case Signal::Kind::NegVar: return !((set >> (vars - s.index)) & 1);
    case Signal::Kind::Gate: return gates.at(size_t(s.index));
    case Signal::Kind::Zero: return false;
    case Signal::Kind::One: return true;
    }
    return false;
}

// The circuit's output on `set`; every gate reads only gates before it.
bool Simulate(const Circuit& c, uint32_t set)
{
    std::vector<bool> g;
    for (const Gate& gate : c.gates) {
        for (const Signal& s : gate.inputs)
            if (s.kind == Signal::Kind::Gate) {
                EXPECT_LT(size_t(s.index), g.size()) << "a gate read before it is made";
            }
        bool all = true, any = false;
        for (const Signal& s : gate.inputs) {
            const bool v = Value(s, set, c.vars, g);
            all = all && v;
            any = any || v;
        }
        switch (gate.kind) {
        case GateKind::And: g.push_back(all); break;
        case GateKind::Or: g.push_back(any); break;
        case GateKind::Not: g.push_back(!all); break;
        case GateKind::Nand: g.push_back(!all); break;
        case GateKind::Nor: g.push_back(!any); break;
        }
    }
    return Value(c.output, set, c.vars, g);
}

// What a circuit must be whatever it realises: its gates of the basis (НЕ only in И, ИЛИ, НЕ;
// in И-НЕ and ИЛИ-НЕ an inverter is the basis gate with one input), no wider than the limit,
// ¬xi only when given, no two alike, the levels right, every gate used.
void CheckShape(const Circuit& c, const std::string& what)
{
    const CircuitOptions& o = c.options;
    std::set<std::pair<int, std::multiset<std::pair<int, int>>>> seen;
    std::vector<bool> used(c.gates.size(), false);
    for (size_t i = 0; i < c.gates.size(); ++i) {
        const Gate& g = c.gates[i];
        switch (o.basis) {
        case Basis::AndOrNot:
            EXPECT_TRUE(g.kind == GateKind::And || g.kind == GateKind::Or || g.kind == GateKind::Not) << what;
            break;
        case Basis::Nand: EXPECT_EQ(g.kind, GateKind::Nand) << what; break;
        case Basis::Nor: EXPECT_EQ(g.kind, GateKind::Nor) << what; break;
        }
        EXPECT_EQ(g.kind == GateKind::Not, g.kind == GateKind::Not && g.inputs.size() == 1) << what;
        if (g.kind == GateKind::And || g.kind == GateKind::Or) {
            EXPECT_GE(g.inputs.size(), 2u) << what;
        }
        EXPECT_GE(g.inputs.size(), 1u) << what;
        if (o.fanIn > 0) {
            EXPECT_LE(g.inputs.size(), size_t(o.fanIn)) << what << ": " << GateLine(c, i);
        }
        int level = 1;
        std::multiset<std::pair<int, int>> key;
        for (const Signal& s : g.inputs) {
            EXPECT_NE(s.kind, Signal::Kind::Zero) << what;
            EXPECT_NE(s.kind, Signal::Kind::One) << what;
            if (s.kind == Signal::Kind::NegVar) {
                EXPECT_TRUE(o.invertedInputs) << what << ": " << GateLine(c, i);
            }
            if (s.kind == Signal::Kind::Var || s.kind == Signal::Kind::NegVar) {
                EXPECT_TRUE(s.index >= 1 && s.index <= c.vars) << what;
            }
            if (s.kind == Signal::Kind::Gate) {
                EXPECT_LT(size_t(s.index), i) << what;
                if (size_t(s.index) < i) {
                    used[size_t(s.index)] = true;
                    level = std::max(level, c.gates[size_t(s.index)].level + 1);
                }
            }
            key.emplace(int(s.kind), s.index);
        }
        EXPECT_EQ(g.level, level) << what << ": " << GateLine(c, i);
        EXPECT_TRUE(seen.emplace(int(g.kind), key).second) << what << ": a gate made twice, " << GateLine(c, i);
        // An inverter of an inverter is a wire.
        if (g.inputs.size() == 1 && g.inputs[0].kind == Signal::Kind::Gate) {
            EXPECT_GT(c.gates[size_t(g.inputs[0].index)].inputs.size(), 1u) << what << ": " << GateLine(c, i);
        }
    }
    if (c.output.kind == Signal::Kind::NegVar) {
        EXPECT_TRUE(o.invertedInputs) << what;
    }
    if (c.output.kind == Signal::Kind::Gate) {
        ASSERT_LT(size_t(c.output.index), c.gates.size()) << what;
        used[size_t(c.output.index)] = true;
    }
    for (size_t i = 0; i < c.gates.size(); ++i) {
        EXPECT_TRUE(used[i]) << what << ": " << GateLine(c, i) << " feeds nothing";
    }
}

// The netlist read back from the plain text the steps give: the gate lines, the output and
// the summary line, which must count those lines; then simulated as read.
struct ReadNetlist {
    std::vector<std::pair<std::string, std::vector<std::string>>> gates;  // kind, inputs
    std::string output;
    int summaryGates = -1, summaryInputs = -1;
};

bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

// The digits of `s` from `at` to its end as a number, or -1 when there are none or others.
long Digits(const std::string& s, size_t at)
{
    if (at >= s.size() || s.find_first_not_of("0123456789", at) != std::string::npos)
        return -1;
    return std::stol(s.substr(at));
}

void ReadText(const std::string& text, ReadNetlist& r)
{
    const std::set<std::string> kinds = {"И", "ИЛИ", "НЕ", "И-НЕ", "ИЛИ-НЕ"};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string summary = "Элементов: ";
        if (StartsWith(line, "  Э")) {
            // «  Э<k> = <ГЕЙТ>(<вход>, …)»
            const size_t eq = line.find(" = "), open = line.find('(');
            ASSERT_NE(eq, std::string::npos) << line;
            ASSERT_NE(open, std::string::npos) << line;
            ASSERT_EQ(line.back(), ')') << line;
            EXPECT_EQ(Digits(line.substr(0, eq), std::string("  Э").size()), long(r.gates.size() + 1)) << line;
            const std::string kind = line.substr(eq + 3, open - eq - 3);
            EXPECT_TRUE(kinds.count(kind)) << line;
            std::vector<std::string> inputs;
            const std::string rest = line.substr(open + 1, line.size() - open - 2);
            for (size_t at = 0;;) {
                const size_t comma = rest.find(", ", at);
                inputs.push_back(rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
                if (comma == std::string::npos)
                    break;
                at = comma + 2;
            }
            r.gates.emplace_back(kind, inputs);
        } else if (StartsWith(line, "  f = ")) {
            r.output = line.substr(6);
        } else if (StartsWith(line, summary)) {
            const size_t comma = line.find(", входов: ");
            ASSERT_NE(comma, std::string::npos) << line;
            r.summaryGates = int(Digits(line.substr(0, comma), summary.size()));
            r.summaryInputs = int(Digits(line, comma + std::string(", входов: ").size()));
        }
    }
}

bool SimulateText(const ReadNetlist& r, int vars, uint32_t set)
{
    std::vector<bool> g;
    auto value = [&](const std::string& s) -> bool {
        if (s == "0" || s == "1")
            return s == "1";
        const bool neg = StartsWith(s, "¬");
        const std::string name = neg ? s.substr(std::string("¬").size()) : s;
        if (StartsWith(name, "x")) {
            const long i = Digits(name, 1);
            EXPECT_TRUE(i >= 1 && i <= vars) << s;
            const bool v = i >= 1 && i <= vars && ((set >> (vars - i)) & 1);
            return neg ? !v : v;
        }
        if (!neg && StartsWith(name, "Э")) {
            const long k = Digits(name, std::string("Э").size());
            EXPECT_TRUE(k >= 1 && size_t(k) <= g.size()) << s;
            return k >= 1 && size_t(k) <= g.size() && g[size_t(k - 1)];
        }
        ADD_FAILURE() << "an input that is none: «" << s << "»";
        return false;
    };
    for (const auto& [kind, inputs] : r.gates) {
        bool all = true, any = false;
        for (const std::string& s : inputs) {
            const bool v = value(s);
            all = all && v;
            any = any || v;
        }
        g.push_back(kind == "И" ? all : kind == "ИЛИ" ? any : kind == "ИЛИ-НЕ" ? !any : !all);
    }
    return value(r.output);
}

Function RandomFunction(std::mt19937& rng, int vars)
{
    Function f;
    f.vars = vars;
    const unsigned onePer = 2 + rng() % 4;  // a one in 2 to 5 sets
    for (uint32_t s = 0; s < f.Sets(); ++s) {
        const unsigned r = unsigned(rng() % (onePer * 6));
        if (r < 6)
            f.ones.push_back(s);
        else if (r == 6)
            f.dontCares.push_back(s);
    }
    return f;
}

// Every option on the circuit of `form`, each simulated on every set against `expected`
// (true/false; the sets `free` is true on are not looked at). Returns the circuits made.
void CheckAll(const std::vector<Term>& form, int vars, Side from, const std::function<bool(uint32_t)>& expected,
              const std::function<bool(uint32_t)>& free, const std::string& what)
{
    for (const Basis basis : Bases)
        for (const bool inverted : {false, true})
            for (const int fanIn : FanIns) {
                const CircuitOptions o{basis, from, fanIn, inverted};
                const Circuit c = BuildCircuit(form, vars, o);
                const std::string name = what + ", " + BasisName(basis) + (from == Side::Dnf ? " из ДНФ" : " из КНФ") +
                                         (inverted ? ", ¬x" : "") + ", fan-in " + std::to_string(fanIn);
                CheckShape(c, name);
                const std::string text = writers::BlocksText(CircuitSteps(c, "Схема"));
                ReadNetlist read;
                ReadText(text, read);
                EXPECT_EQ(read.gates.size(), c.gates.size()) << name << "\n" << text;
                size_t inputs = 0;
                for (const auto& g : read.gates)
                    inputs += g.second.size();
                EXPECT_EQ(read.summaryGates, int(read.gates.size())) << name << "\n" << text;
                EXPECT_EQ(read.summaryInputs, int(inputs)) << name << "\n" << text;
                EXPECT_EQ(int(inputs), c.Inputs()) << name;
                int wrong = 0;
                for (uint32_t s = 0; s < (1u << vars) && wrong < 3; ++s) {
                    if (free(s))
                        continue;
                    if (Simulate(c, s) != expected(s) || SimulateText(read, vars, s) != expected(s)) {
                        ADD_FAILURE() << name << ": wrong on set " << s << "\n" << text;
                        ++wrong;
                    }
                }
            }
}

}  // namespace

// Seeded functions of 2–8 variables with don't-cares: the first minimal DNF and CNF and
// another dead-end form when there is one, every option, against the function itself.
TEST(Circuit, SolvedFunctionsEverySetEveryOption)
{
    std::mt19937 rng(3517);
    for (int vars = 2; vars <= 8; ++vars)
        for (int k = 0; k < (vars <= 6 ? 5 : 2); ++k) {
            const Function f = RandomFunction(rng, vars);
            Limits limits;
            limits.deadEndsShown = 4;
            limits.solverSeconds = 0;
            const Solution s = Solve(f, limits);
            auto isOne = [&](uint32_t set) { return f.At(set) == Value::One; };
            auto isFree = [&](uint32_t set) { return f.At(set) == Value::DontCare; };
            for (const Side from : Froms) {
                const SideSolution& side = from == Side::Dnf ? s.dnf : s.cnf;
                for (size_t d = 0; d < std::min<size_t>(side.deadEnds.size(), 2); ++d) {
                    std::vector<Term> form;
                    for (const int p : side.deadEnds[d])
                        form.push_back(side.primes[size_t(p)]);
                    const Circuit c = BuildCircuit(s, {Basis::Nand, from, 0, false}, d);
                    EXPECT_EQ(c.form, form);
                    CheckAll(form, vars, from, isOne, isFree,
                             std::to_string(vars) + " переменных, функция " + std::to_string(k) + ", форма " +
                                 std::to_string(d + 1));
                }
            }
        }
}

// Any form of up to 20 terms of 8 variables, and the edge cases: constants, a single literal,
// a single term, a term of every variable; against the form's own value.
TEST(Circuit, AnyFormEverySetEveryOption)
{
    struct Case {
        const char* what;
        int vars;
        std::vector<Term> form;
    };
    std::vector<Case> cases = {
        {"нет членов", 3, {}},
        {"константа", 3, {{0, 0}}},
        {"константа среди членов", 3, {{0b100, 0b100}, {0, 0}}},
        {"одна переменная", 2, {{0b10, 0b10}}},
        {"одна переменная с отрицанием", 2, {{0b01, 0}}},
        {"два литерала", 2, {{0b10, 0b10}, {0b01, 0}}},
        {"один член", 4, {{0b1111, 0b1010}}},
        {"член из всех восьми", 8, {{0xFF, 0x5A}}},
        {"литерал и член", 3, {{0b100, 0}, {0b011, 0b011}}},
    };
    std::mt19937 rng(88);
    for (int k = 0; k < 30; ++k) {
        Case c{"случайная форма", 2 + int(rng() % 7), {}};
        const int terms = 1 + int(rng() % 20);
        for (int t = 0; t < terms; ++t) {
            const uint32_t mask = uint32_t(rng()) & ((1u << c.vars) - 1);
            c.form.push_back({mask ? mask : 1u, uint32_t(rng()) & (mask ? mask : 1u)});
        }
        cases.push_back(c);
    }
    for (const Case& c : cases)
        for (const Side from : Froms) {
            auto value = [&](uint32_t set) {
                for (const Term& t : c.form)
                    if (t.Covers(set))
                        return from == Side::Dnf;  // a term 1 (DNF), a clause 0 (CNF)
                return from == Side::Cnf;
            };
            CheckAll(c.form, c.vars, from, value, [](uint32_t) { return false; }, c.what);
        }
}

// The two-level realisations without a limit are as small as the form allows: a gate a term
// of several literals, one for the terms together when there are several, and one inverter a
// variable that is needed negated (none with the negated inputs); И-НЕ from a DNF and ИЛИ-НЕ
// from a CNF take a single literal's complement into the output gate.
TEST(Circuit, TwoLevelCostAsTheFormAllows)
{
    std::mt19937 rng(4242);
    for (int k = 0; k < 200; ++k) {
        const int vars = 2 + int(rng() % 7);
        std::vector<Term> form;
        std::set<std::pair<uint32_t, uint32_t>> distinct;
        const int terms = 2 + int(rng() % 10);
        for (int t = 0; t < terms; ++t) {
            uint32_t mask = uint32_t(rng()) & ((1u << vars) - 1);
            if (rng() % 4 == 0)
                mask = 1u << (rng() % unsigned(vars));  // a single literal now and then
            if (!mask)
                mask = 1;
            const Term term{mask, uint32_t(rng()) & mask};
            if (distinct.emplace(term.mask, term.value).second)
                form.push_back(term);
        }
        if (form.size() < 2)
            continue;
        for (const Side from : Froms)
            for (const Basis basis : Bases) {
                const bool straight = basis == Basis::AndOrNot || (basis == Basis::Nand) == (from == Side::Dnf);
                if (!straight)
                    continue;
                for (const bool inverted : {false, true}) {
                    int gates = 1, inputs = int(form.size());
                    std::set<int> negated;
                    for (const Term& t : form) {
                        const int lits = t.Literals();
                        if (lits > 1) {
                            ++gates;
                            inputs += lits;
                        }
                        for (int b = 0; b < vars; ++b)
                            if ((t.mask >> b) & 1) {
                                // negated as the form writes it: a conjunction's 0, a clause's cube's 1
                                bool neg = ((t.value >> b) & 1) == (from == Side::Cnf);
                                if (basis != Basis::AndOrNot && lits == 1)
                                    neg = !neg;
                                if (neg)
                                    negated.insert(b);
                            }
                    }
                    if (!inverted) {
                        gates += int(negated.size());
                        inputs += int(negated.size());
                    }
                    const Circuit c = BuildCircuit(form, vars, {basis, from, 0, inverted});
                    EXPECT_EQ(int(c.gates.size()), gates) << BasisName(basis) << " " << k;
                    EXPECT_EQ(c.Inputs(), inputs) << BasisName(basis) << " " << k;
                    EXPECT_LE(c.Levels(), inverted ? 2 : 3);
                }
            }
    }
}

// The texts a course writes: the double negation and De Morgan's law, the strokes and arrows,
// the inverter's convention, the honest note.
TEST(Circuit, StepsText)
{
    // f = x1·¬x2 ∨ x3 (3 variables)
    const std::vector<Term> dnf = {{0b110, 0b100}, {0b001, 0b001}};
    struct Row {
        Basis basis;
        Side from;
        bool inverted;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {Basis::Nand, Side::Dnf, false,
         {"Двойное отрицание: f = ¬¬(x1·¬x2 ∨ x3)", "Закон де Моргана, ¬(a ∨ b) = ¬a·¬b: f = ¬(¬(x1·¬x2)·¬x3)",
          "В базисе И-НЕ (a | b = ¬(a·b), a | b | c = ¬(a·b·c)): f = (x1 | (x2 | x2)) | (x3 | x3)", "  Э1 = И-НЕ(x2)", "  Э2 = И-НЕ(x3)",
          "  Э3 = И-НЕ(x1, Э1)", "  Э4 = И-НЕ(Э3, Э2)", "  f = Э4", "Элементов: 4, входов: 6"}},
        {Basis::Nand, Side::Dnf, true,
         {"В базисе И-НЕ (a | b = ¬(a·b), a | b | c = ¬(a·b·c)): f = (x1 | ¬x2) | ¬x3", "  Э1 = И-НЕ(x1, ¬x2)", "  Э2 = И-НЕ(Э1, ¬x3)",
          "Элементов: 2, входов: 4"}},
        {Basis::Nor, Side::Dnf, false,
         {"Закон де Моргана в каждой конъюнкции, a·b = ¬(¬a ∨ ¬b): f = ¬(¬x1 ∨ x2) ∨ x3",
          "Двойное отрицание: f = ¬¬(¬(¬x1 ∨ x2) ∨ x3)", "В базисе ИЛИ-НЕ (a ↓ b = ¬(a ∨ b), a ↓ b ↓ c = ¬(a ∨ b ∨ c)): f = (((x1 ↓ x1) ↓ x2) ↓ x3) ↓ (((x1 ↓ x1) ↓ x2) ↓ x3)"}},
        {Basis::AndOrNot, Side::Dnf, false,
         {"В базисе И, ИЛИ, НЕ: f = x1·¬x2 ∨ x3", "  Э1 = НЕ(x2)", "  Э2 = И(x1, Э1)", "  Э3 = ИЛИ(Э2, x3)",
          "Элементов: 3, входов: 5"}},
    };
    for (const Row& r : rows) {
        const std::string text = writers::BlocksText(CircuitSteps(BuildCircuit(dnf, 3, {r.basis, r.from, 0, r.inverted})));
        for (const std::string& line : r.lines) {
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << "no line «" << line << "» in\n" << text;
        }
        EXPECT_NE(text.find("не доказанно минимальная схема"), std::string::npos) << text;
        if (r.basis == Basis::Nand && !r.inverted) {
            EXPECT_NE(text.find("элемент И-НЕ с одним входом"), std::string::npos) << text;
        }
    }
    // A constant: no gates, the output wired to 0 or 1.
    const std::string zero = writers::BlocksText(CircuitSteps(BuildCircuit({}, 3, {Basis::Nand, Side::Dnf, 2, false})));
    EXPECT_NE(zero.find("  f = 0\nЭлементов: 0, входов: 0\n"), std::string::npos) << zero;
    EXPECT_THROW(BuildCircuit(dnf, 3, {Basis::Nand, Side::Dnf, 1, false}), std::invalid_argument);
    // The inputs named: a range from 3 variables, both of 2 one by one.
    const std::vector<Term> two = {{0b11, 0b10}};
    const struct {
        int vars;
        bool inverted;
        const char* said;
    } inputs[] = {
        {3, false, "Входы: x1 … x3; "},
        {3, true, "Входы: x1 … x3 и инверсные ¬x1 … ¬x3."},
        {2, false, "Входы: x1, x2; "},
        {2, true, "Входы: x1, x2 и инверсные ¬x1, ¬x2."},
    };
    for (const auto& in : inputs) {
        const std::string text = writers::BlocksText(
            CircuitSteps(BuildCircuit(in.vars == 2 ? two : dnf, in.vars, {Basis::AndOrNot, Side::Dnf, 0, in.inverted})));
        EXPECT_NE(text.find(in.said), std::string::npos) << text;
    }
}
