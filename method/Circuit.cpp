/*
 * Builds a circuit of gates in a chosen basis from the form of one function or the forms of
 * several, and writes it out as text. FormSignal turns each term into a signal and joins the terms
 * by asking a Builder for And, Or and Not; the Builder appends gates to one list, inputs before
 * their users, and reuses equal ones. Finish keeps, orders and renumbers the gates the outputs
 * need, and the text functions read the finished Circuit. An empty `outputs` marks the circuit of
 * one function and a filled one a system; Outputs and CircuitSteps branch on that.
 */
#include "Circuit.h"

#include "Report.h"
#include "Text.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>

namespace method {

// This sum is the cost by Quine that CircuitSteps prints. An inverter adds 1, and an output wired
// straight to a variable or a constant adds nothing.
int Circuit::Inputs() const
{
    int n = 0;
    for (const Gate& g : gates)
        n += int(g.inputs.size());
    return n;
}

int Circuit::Count(GateKind kind) const
{
    return int(std::count_if(gates.begin(), gates.end(), [&](const Gate& g) { return g.kind == kind; }));
}

// The pointers lead into this Circuit's own `form` or `forms`, so they hold only while it lives
// and those vectors are unchanged. One function is given as a single output named f, so that a
// caller can loop over both kinds of circuit alike.
std::vector<Circuit::NamedOutput> Circuit::Outputs() const
{
    if (outputs.empty())
        return {{"f", output, &form}};
    std::vector<NamedOutput> out;
    for (size_t i = 0; i < outputs.size(); ++i) {
        std::string name = "f";
        name += std::to_string(i + 1);
        out.push_back({std::move(name), outputs[i], &forms[i]});
    }
    return out;
}

// 0 when there are no gates, that is when the outputs are wired to inputs or constants.
int Circuit::Levels() const
{
    int n = 0;
    for (const Gate& g : gates)
        n = std::max(n, g.level);
    return n;
}

namespace {

struct Literal {
    int var = 1;        // 1 for x1
    bool negated = false;
};

// The literals of a term of `side` as its formula reads them, x1 first: a conjunction's
// (Dnf), or a disjunction's, whose literal is negated where the cube's value has a 1 (Cnf).
std::vector<Literal> LiteralsOf(const Term& t, int vars, Side side)
{
    // Bit vars - 1 is x1, so going down the bits gives x1 first. With 4 variables, mask 1010 and
    // value 1000 the literals are x1 and x3: a DNF reads x1·¬x3, a CNF ¬x1 ∨ x3.
    std::vector<Literal> out;
    for (int b = vars - 1; b >= 0; --b)
        if ((t.mask >> b) & 1) {
            const bool one = (t.value >> b) & 1;
            out.push_back({vars - b, side == Side::Dnf ? !one : one});
        }
    return out;
}

// Builds gates in the basis, every gate made once: a gate asked for again with the same kind
// and inputs is the one made before (so each variable's inverter is shared). Gates nothing
// reaches are dropped at the end.
class Builder {
public:
    Builder(int vars, const CircuitOptions& o) : vars_(vars), o_(o) {}

    // Negated variables go through Not, so that the choice between an inverse input and a shared
    // inverter is made in one place.
    Signal Var(const Literal& l) { return l.negated ? Not({Signal::Kind::Var, l.var}) : Signal{Signal::Kind::Var, l.var}; }

    // The negation of a signal: an inverter only when nothing gives it already.
    Signal Not(const Signal& s)
    {
        switch (s.kind) {
        case Signal::Kind::Zero: return {Signal::Kind::One, 0};
        case Signal::Kind::One: return {Signal::Kind::Zero, 0};
        case Signal::Kind::NegVar: return {Signal::Kind::Var, s.index};
        case Signal::Kind::Var:
            // With inverse inputs the negation is an input of the circuit and costs no gate;
            // without them the case goes on to Make, which hands back the same inverter each time.
            if (o_.invertedInputs)
                return {Signal::Kind::NegVar, s.index};
            break;
        case Signal::Kind::Gate:
            // One input is the mark of an inverter, and in the И-НЕ and ИЛИ-НЕ bases the only one,
            // as the kind is that of any other gate. It holds because And, Or, Tree and Wide never
            // make another gate with a single input. The inverter skipped here may end up unused,
            // and Finish then drops it.
            if (gates_[size_t(s.index)].inputs.size() == 1)  // an inverter's negation: its input
                return gates_[size_t(s.index)].inputs[0];
            break;
        }
        // A one-input И-НЕ or ИЛИ-НЕ negates its input, so each basis can invert with a gate of
        // its own.
        const GateKind kind =
            o_.basis == Basis::AndOrNot ? GateKind::Not : o_.basis == Basis::Nand ? GateKind::Nand : GateKind::Nor;
        return Make(kind, {s});
    }

    Signal And(const std::vector<Signal>& in)
    {
        // A conjunction of nothing is 1; a CNF without clauses comes here.
        if (in.empty())
            return {Signal::Kind::One, 0};
        if (in.size() == 1)
            return in[0];
        switch (o_.basis) {
        case Basis::AndOrNot: return Tree(GateKind::And, in);
        // И-НЕ gives the negated conjunction, hence the inverter. When the result is a term of a
        // DNF, Or negates it again, gets the И-НЕ back from Not and leaves this inverter unused.
        case Basis::Nand: return Not(Wide(GateKind::Nand, in));
        // De Morgan's law: a·b = ¬(¬a ∨ ¬b).
        case Basis::Nor: return Wide(GateKind::Nor, Negated(in));
        }
        return {};
    }

    Signal Or(const std::vector<Signal>& in)
    {
        // A disjunction of nothing is 0; a DNF without terms comes here.
        if (in.empty())
            return {Signal::Kind::Zero, 0};
        if (in.size() == 1)
            return in[0];
        switch (o_.basis) {
        case Basis::AndOrNot: return Tree(GateKind::Or, in);
        // De Morgan's law: a ∨ b = ¬(¬a·¬b). Negating the conjunctions of a DNF only takes their
        // inverters off, so x1·x2 ∨ x3·x4 needs three two-input И-НЕ gates and no inverter.
        case Basis::Nand: return Wide(GateKind::Nand, Negated(in));
        // The mirror of And in the И-НЕ basis: when the result is a clause of a CNF, And negates
        // it again and this inverter falls away.
        case Basis::Nor: return Not(Wide(GateKind::Nor, in));
        }
        return {};
    }

    // The gates the outputs reach, in order of level (and of making within a level), renumbered;
    // the outputs renumbered in `c.outputs`.
    Circuit Finish(const std::vector<Signal>& outputs)
    {
        Circuit c;
        c.vars = vars_;
        c.options = o_;
        std::vector<bool> used(gates_.size(), false);
        for (const Signal& output : outputs)
            if (output.kind == Signal::Kind::Gate)
                used[size_t(output.index)] = true;
        // One pass from the end is enough: Make appends a gate after its inputs, so by the time
        // gate i is reached every gate that uses it has been visited. Visiting in the other order
        // would miss inputs of gates marked later.
        for (size_t i = gates_.size(); i-- > 0;)
            if (used[i])
                for (const Signal& s : gates_[i].inputs)
                    if (s.kind == Signal::Kind::Gate)
                        used[size_t(s.index)] = true;
        std::vector<int> order;
        for (size_t i = 0; i < gates_.size(); ++i)
            if (used[i])
                order.push_back(int(i));
        // A gate's level is above the level of each gate that feeds it, so this order still puts
        // inputs before their users. The pass over `reach` in CircuitSteps depends on that.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return gates_[size_t(a)].level < gates_[size_t(b)].level; });
        // From the old index to the new one. The -1 of a dropped gate is never read, since the
        // gates that feed a kept gate are kept too.
        std::vector<int> number(gates_.size(), -1);
        for (size_t k = 0; k < order.size(); ++k)
            number[size_t(order[k])] = int(k);
        // Only a gate's index is a place in the list; for a variable it is the variable's number
        // and must stay as it is.
        auto renumbered = [&](Signal s) {
            if (s.kind == Signal::Kind::Gate)
                s.index = number[size_t(s.index)];
            return s;
        };
        for (const int i : order) {
            Gate g = gates_[size_t(i)];
            for (Signal& s : g.inputs)
                s = renumbered(s);
            c.gates.push_back(std::move(g));
        }
        // One entry for each signal asked for, in the same order, so that Outputs can pair
        // outputs[i] with forms[i]. Two functions may end at the same gate.
        for (const Signal& output : outputs)
            c.outputs.push_back(renumbered(output));
        return c;
    }

private:
    std::vector<Signal> Negated(const std::vector<Signal>& in)
    {
        std::vector<Signal> out;
        for (const Signal& s : in)
            out.push_back(Not(s));
        return out;
    }

    // And or Or of any width as a tree of gates of at most fanIn inputs: the inputs taken
    // fanIn at a time, level by level (a group of one goes on as it is).
    Signal Tree(GateKind kind, std::vector<Signal> in)
    {
        // Ten inputs with fanIn 3 make groups of 3, 3, 3 and 1, so four signals; those make groups
        // of 3 and 1, so two signals; the last gate joins them, five gates in all. With fanIn 0
        // the loop is skipped and one gate takes every input.
        while (o_.fanIn > 0 && in.size() > size_t(o_.fanIn)) {
            std::vector<Signal> next;
            for (size_t i = 0; i < in.size(); i += size_t(o_.fanIn)) {
                const std::vector<Signal> group(in.begin() + long(i),
                                                in.begin() + long(std::min(in.size(), i + size_t(o_.fanIn))));
                // A lone signal must not get a gate of its own: Not would take a one-input gate
                // for an inverter.
                next.push_back(group.size() == 1 ? group[0] : Make(kind, group));
            }
            in = std::move(next);
        }
        return Make(kind, in);
    }

    // И-НЕ (or ИЛИ-НЕ) of any width: wider than fanIn, its inputs are taken fanIn at a time and
    // each group's И (ИЛИ) — an И-НЕ and an inverter — goes into the gate instead.
    Signal Wide(GateKind kind, const std::vector<Signal>& in)
    {
        // Going through Not rather than Make lets a double negation cancel and an inverse input be
        // used.
        if (in.size() == 1)
            return Not(in[0]);
        if (o_.fanIn == 0 || in.size() <= size_t(o_.fanIn))
            return Make(kind, in);
        // The groups must go in without negation, because ¬(¬(a·b)·c) is not ¬(a·b·c). For fanIn 2
        // and inputs a, b, c the next round gets a·b and c, and И-НЕ of these two is the gate
        // wanted.
        std::vector<Signal> next;
        for (size_t i = 0; i < in.size(); i += size_t(o_.fanIn)) {
            const std::vector<Signal> group(in.begin() + long(i),
                                            in.begin() + long(std::min(in.size(), i + size_t(o_.fanIn))));
            next.push_back(group.size() == 1 ? group[0] : kind == GateKind::Nand ? And(group) : Or(group));
        }
        // The list is shorter each round, as fanIn is at least 2 here, so the recursion ends once
        // it fits one gate. The And and Or calls above get groups that already fit.
        return Wide(kind, next);
    }

    Signal Make(GateKind kind, const std::vector<Signal>& in)
    {
        using Key = std::tuple<int, std::vector<std::pair<int, int>>>;
        std::vector<std::pair<int, int>> ins;
        for (const Signal& s : in)
            ins.emplace_back(int(s.kind), s.index);
        // Sorted for the key only, so that И(x1, x2) and И(x2, x1) are one gate. The gate itself
        // keeps the inputs in the order of the first request, which is the order GateLine prints.
        std::sort(ins.begin(), ins.end());
        const Key key{int(kind), ins};
        const auto found = made_.find(key);
        if (found != made_.end())
            return {Signal::Kind::Gate, found->second};
        Gate g;
        g.kind = kind;
        g.inputs = in;
        // Variables and constants count as level 0, so a gate fed by them alone is on level 1;
        // otherwise it is one above its highest input.
        g.level = 1;
        for (const Signal& s : in)
            if (s.kind == Signal::Kind::Gate)
                g.level = std::max(g.level, gates_[size_t(s.index)].level + 1);
        gates_.push_back(std::move(g));
        made_.emplace(key, int(gates_.size() - 1));
        return {Signal::Kind::Gate, int(gates_.size() - 1)};
    }

    int vars_;
    CircuitOptions o_;
    // Only appended to, so an index given out in a Signal stays good while building goes on, and a
    // gate's inputs have lower indices than the gate.
    std::vector<Gate> gates_;
    // From a gate's kind and its sorted inputs to its index in gates_. It has to be filled
    // together with gates_, which only Make does.
    std::map<std::tuple<int, std::vector<std::pair<int, int>>>, int> made_;
};

// An empty mask means no literals at all: the conjunction is 1, the clause 0.
bool IsConstantTerm(const Term& t) { return t.mask == 0; }

}  // namespace

namespace {

void CheckFanIn(const CircuitOptions& options)
{
    // 0 means no limit. With 1, Tree and Wide would cut the inputs into groups of one and never
    // get a shorter list, so both builders check this before making a gate.
    if (options.fanIn == 1 || options.fanIn < 0)
        throw std::invalid_argument("fan-in must be 0 or at least 2");
}

// The output of a form, its gates made by `b`.
Signal FormSignal(Builder& b, const std::vector<Term>& form, int vars, const CircuitOptions& options)
{
    const bool dnf = options.from == Side::Dnf;
    // Such a term settles the whole form, as 1 ∨ a = 1 and 0·a = 0, so the other terms are not
    // built.
    if (std::any_of(form.begin(), form.end(), IsConstantTerm))
        return {dnf ? Signal::Kind::One : Signal::Kind::Zero, 0};  // a term 1 (DNF), a clause 0 (CNF)
    std::vector<Signal> terms;
    for (const Term& t : form) {
        std::vector<Signal> lits;
        for (const Literal& l : LiteralsOf(t, vars, options.from))
            lits.push_back(b.Var(l));
        terms.push_back(dnf ? b.And(lits) : b.Or(lits));
    }
    // A form with no terms gets its value from the empty case: 0 for a DNF, 1 for a CNF. A single
    // term is passed on without an outer gate.
    return dnf ? b.Or(terms) : b.And(terms);
}

}  // namespace

Circuit BuildCircuit(const std::vector<Term>& form, int vars, const CircuitOptions& options)
{
    CheckFanIn(options);
    Builder b(vars, options);
    const Signal out = FormSignal(b, form, vars, options);
    Circuit c = b.Finish({out});
    // Finish fills `outputs` even for one signal. It is moved to `output` and the list cleared,
    // because a filled list would make Outputs and CircuitSteps treat the circuit as a system.
    c.output = c.outputs[0];
    c.outputs.clear();
    c.form = form;
    return c;
}

Circuit BuildSystemCircuit(const std::vector<std::vector<Term>>& forms, int vars, const CircuitOptions& options)
{
    CheckFanIn(options);
    if (forms.empty())
        throw std::invalid_argument("a system has outputs");
    // One Builder serves all the forms, and this is what shares gates: a term met again in a later
    // form is found in made_ and not built twice.
    Builder b(vars, options);
    std::vector<Signal> outs;
    for (const std::vector<Term>& form : forms)
        outs.push_back(FormSignal(b, form, vars, options));
    Circuit c = b.Finish(outs);
    c.forms = forms;
    // `output` and `form` repeat the first function, so code that reads only these two, such as
    // CircuitFormula, sees f1.
    c.output = c.outputs[0];
    c.form = forms[0];
    return c;
}

Circuit BuildCircuit(const Solution& s, const CircuitOptions& options, size_t deadEnd)
{
    const SideSolution& side = options.from == Side::Dnf ? s.dnf : s.cnf;
    // An index past the listed dead-end forms, or an empty list, falls back to the minimum instead
    // of failing.
    const std::vector<int>& which =
        deadEnd < side.deadEnds.size() ? side.deadEnds[deadEnd] : side.minimum;
    std::vector<Term> form;
    for (const int p : which)
        form.push_back(side.primes[size_t(p)]);
    return BuildCircuit(form, s.function.vars, options);
}

std::string CircuitHeading(const Solution& s, const CircuitOptions& options, size_t deadEnd)
{
    const SideSolution& side = options.from == Side::Dnf ? s.dnf : s.cnf;
    const std::string form = options.from == Side::Dnf ? "ДНФ" : "КНФ";
    std::string which;
    // Index 0 is headed as the minimum, and so is an index past the list, where BuildCircuit takes
    // the minimum too. Others are counted from 1: index 2 of a DNF is headed «тупиковой ДНФ 3».
    if (deadEnd > 0 && deadEnd < side.deadEnds.size())
        which = "тупиковой " + form + " " + std::to_string(deadEnd + 1);
    else
        which = (side.minimumProven ? "минимальной " : "лучшей найденной ") + form;
    return std::string("Схема в базисе ") + BasisName(options.basis) + " из " + which;
}

const char* GateName(GateKind kind)
{
    switch (kind) {
    case GateKind::And: return "И";
    case GateKind::Or: return "ИЛИ";
    case GateKind::Not: return "НЕ";
    case GateKind::Nand: return "И-НЕ";
    case GateKind::Nor: return "ИЛИ-НЕ";
    }
    return "";
}

const char* BasisName(Basis basis)
{
    switch (basis) {
    case Basis::AndOrNot: return "И, ИЛИ, НЕ";
    case Basis::Nand: return "И-НЕ";
    case Basis::Nor: return "ИЛИ-НЕ";
    }
    return "";
}

std::string SignalText(const Signal& s)
{
    switch (s.kind) {
    case Signal::Kind::Var: return "x" + std::to_string(s.index);
    case Signal::Kind::NegVar: return "¬x" + std::to_string(s.index);
    // Gates are counted from 0 inside and from 1 in text, so index 0 is Э1. GateLine shifts its
    // own number the same way, and the two must agree for the listing to be readable.
    case Signal::Kind::Gate: return "Э" + std::to_string(s.index + 1);
    case Signal::Kind::Zero: return "0";
    case Signal::Kind::One: return "1";
    }
    return "";
}

// `gate` is an index into c.gates and must be below its size. A line reads like "Э3 = И-НЕ(x1,
// Э2)".
std::string GateLine(const Circuit& c, size_t gate)
{
    const Gate& g = c.gates[gate];
    std::string s = "Э" + std::to_string(gate + 1) + " = " + GateName(g.kind) + "(";
    for (size_t i = 0; i < g.inputs.size(); ++i)
        s += (i ? ", " : "") + SignalText(g.inputs[i]);
    return s + ")";
}

namespace {

// A signal as a formula of the basis; `inner`: it is an operand, parenthesised when compound.
std::string FormulaOf(const Circuit& c, const Signal& s, bool inner, GateKind parent)
{
    // Variables and constants end the recursion. A gate used in several places is written out in
    // full at each of them, so the formula can be much longer than the list of gates.
    if (s.kind != Signal::Kind::Gate)
        return SignalText(s);
    const Gate& g = c.gates[size_t(s.index)];
    std::string text;
    if (g.kind == GateKind::Not) {
        const Signal& a = g.inputs[0];
        // A variable, a constant or another НЕ follows the sign directly. Any other gate gets its
        // parentheses here, with `inner` false so that it does not add a second pair.
        const bool simple = a.kind != Signal::Kind::Gate || c.gates[size_t(a.index)].kind == GateKind::Not;
        return "¬" + (simple ? FormulaOf(c, a, true, g.kind) : "(" + FormulaOf(c, a, false, g.kind) + ")");
    }
    const char* sign = g.kind == GateKind::And ? "·" : g.kind == GateKind::Or ? " ∨ " : g.kind == GateKind::Nand ? " | " : " ↓ ";
    // A one-input И-НЕ (ИЛИ-НЕ) is the inverter: written with its input twice, x | x.
    const std::vector<Signal> operands = g.inputs.size() == 1 ? std::vector<Signal>{g.inputs[0], g.inputs[0]} : g.inputs;
    for (size_t i = 0; i < operands.size(); ++i)
        text += (i ? sign : "") + FormulaOf(c, operands[i], true, g.kind);
    // И inside ИЛИ needs no parentheses; any other gate inside a gate has them.
    const bool bare = !inner || (g.kind == GateKind::And && parent == GateKind::Or) || parent == GateKind::Not;
    // For | and ↓ the parentheses carry meaning: (a | b) | c is two gates, while a | b | c is one
    // gate of three inputs with another value.
    return bare ? text : "(" + text + ")";
}

std::string LiteralText(const Literal& l, bool complement)
{
    // The comparison works as an exclusive or: `complement` turns x2 into ¬x2 and ¬x2 into x2,
    // never into a double negation.
    return (l.negated != complement ? "¬x" : "x") + std::to_string(l.var);
}

// A term's literals joined by `sign`, each complemented when asked.
std::string Joined(const std::vector<Literal>& lits, const char* sign, bool complement)
{
    std::string s;
    for (size_t i = 0; i < lits.size(); ++i)
        s += (i ? sign : "") + LiteralText(lits[i], complement);
    return s;
}

Block Para(std::string text, Look look = Look::Plain, size_t indent = 0, int spacing = -1)
{
    Block b;
    b.kind = Block::Kind::Paragraph;
    // The span takes any look, but the block itself only Note or Plain, so Bold and NoBreak act on
    // the text alone.
    b.line = {TextSpan(std::move(text), look)};
    b.look = look == Look::Note ? Look::Note : Look::Plain;
    b.indent = indent;
    b.spacing = spacing;
    return b;
}

// The transformations that take the form of output `f` into the basis, a line each.
std::vector<std::string> Transformations(const Circuit& c, const std::vector<Term>& formTerms, const std::string& f)
{
    const CircuitOptions& o = c.options;
    const bool dnf = o.from == Side::Dnf;
    std::vector<std::vector<Literal>> terms;
    for (const Term& t : formTerms)
        terms.push_back(LiteralsOf(t, c.vars, o.from));
    // A term as the form writes it (a disjunction of several literals in parentheses inside the CNF).
    auto plain = [&](const std::vector<Literal>& t, bool inner) {
        // A single literal needs no parentheses even inside a CNF. Conjunctions in a DNF have none
        // either, since И binds tighter than ИЛИ.
        if (t.size() == 1)
            return LiteralText(t[0], false);
        return dnf ? Joined(t, "·", false) : (inner ? "(" + Joined(t, " ∨ ", false) + ")" : Joined(t, " ∨ ", false));
    };
    // The form's terms joined by its own operation.
    auto form = [&](const std::function<std::string(const std::vector<Literal>&)>& term, const char* sign) {
        // The sign is a parameter because De Morgan's law swaps the operation between terms: a DNF
        // is joined by " ∨ " as written and by "·" once its terms are negated.
        std::string s;
        for (size_t i = 0; i < terms.size(); ++i)
            s += (i ? sign : "") + term(terms[i]);
        return s;
    };
    const char* outer = dnf ? " ∨ " : "·";
    std::vector<std::string> out;
    // This text speaks for all functions of the system at once, so `f` is not used and
    // CircuitSteps asks for it once.
    if (o.basis == Basis::AndOrNot && !c.outputs.empty()) {
        out.push_back(std::string("Формы уже записаны в базисе И, ИЛИ, НЕ: ") +
                      (dnf ? "каждая различная конъюнкция системы — один элемент И, общий для всех функций, в которые "
                             "она входит; у каждой функции свой элемент ИЛИ"
                           : "каждая различная дизъюнкция системы — один элемент ИЛИ, общий для всех функций, в которые "
                             "она входит; у каждой функции свой элемент И") +
                      (o.invertedInputs ? "; отрицания переменных берутся с инверсных входов."
                                        : "; отрицание переменной — элемент НЕ."));
        return out;
    }
    if (o.basis == Basis::AndOrNot) {
        out.push_back(std::string("Форма уже записана в базисе И, ИЛИ, НЕ: ") +
                      (dnf ? "каждая конъюнкция — элемент И, их дизъюнкция — элемент ИЛИ"
                           : "каждая дизъюнкция — элемент ИЛИ, их конъюнкция — элемент И") +
                      (o.invertedInputs ? "; отрицания переменных берутся с инверсных входов."
                                        : "; отрицание переменной — элемент НЕ."));
        return out;
    }
    // True when the outer operation, once negated, turns into the basis gate, so the law is
    // applied once to the whole form. Otherwise it is applied inside each term and the form is
    // then negated twice, the outer negation being the inverter at the output.
    const bool straight = (o.basis == Basis::Nand) == dnf;  // И-НЕ from a DNF, ИЛИ-НЕ from a CNF
    // ¬K for a term K of several literals, and a single literal negated (¬¬x written x).
    auto negatedTerm = [&](const std::vector<Literal>& t) {
        // The single literal is complemented in place, so no ¬¬x appears, and plain gets `inner`
        // false because the parentheses are added here.
        return t.size() == 1 ? LiteralText(t[0], true) : "¬(" + plain(t, false) + ")";
    };
    // A term by De Morgan's law: x1·¬x2 = ¬(¬x1 ∨ x2), x1 ∨ ¬x2 = ¬(¬x1·x2).
    auto deMorganTerm = [&](const std::vector<Literal>& t) {
        return t.size() == 1 ? LiteralText(t[0], false) : "¬(" + Joined(t, dnf ? " ∨ " : "·", true) + ")";
    };
    if (straight) {
        // For x1·x2 ∨ ¬x3 in И-НЕ the lines read f = ¬¬(x1·x2 ∨ ¬x3), then f = ¬(¬(x1·x2)·x3).
        out.push_back("Двойное отрицание: " + f + " = ¬¬(" + form([&](auto& t) { return plain(t, true); }, outer) + ")");
        out.push_back(std::string("Закон де Моргана, ") + (dnf ? "¬(a ∨ b) = ¬a·¬b" : "¬(a·b) = ¬a ∨ ¬b") + ": " + f +
                      " = ¬(" + form(negatedTerm, dnf ? "·" : " ∨ ") + ")");
    } else {
        // For x1·x2 ∨ ¬x3 in ИЛИ-НЕ this line ends in f = ¬(¬x1 ∨ ¬x2) ∨ ¬x3, and the next one
        // puts ¬¬(…) around it.
        out.push_back(std::string("Закон де Моргана в каждой ") +
                      (dnf ? "конъюнкции, a·b = ¬(¬a ∨ ¬b)" : "дизъюнкции, a ∨ b = ¬(¬a·¬b)") + ": " + f + " = " +
                      form(deMorganTerm, outer));
        out.push_back("Двойное отрицание: " + f + " = ¬¬(" + form(deMorganTerm, outer) + ")");
    }
    return out;
}

std::string Counted(int n, const char* one, const char* few, const char* many)
{
    // 11–14 take `many` whatever their last digit: 1 and 21 take `one`, 3 and 22 `few`, 12 and 112
    // `many`.
    const int m10 = n % 10, m100 = n % 100;
    const char* word = m10 == 1 && m100 != 11 ? one : m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14) ? few : many;
    return std::to_string(n) + " " + word;
}

}  // namespace

// `inner` is false at the top, so the whole formula has no parentheses around it. For a system
// this is the formula of its first function.
std::string CircuitFormula(const Circuit& c) { return FormulaOf(c, c.output, false, GateKind::And); }

std::vector<Block> CircuitSteps(const Circuit& c, const std::string& heading)
{
    const CircuitOptions& o = c.options;
    const bool system = !c.outputs.empty();
    // The entries point into `c`, which the caller keeps alive for the whole call.
    const std::vector<Circuit::NamedOutput> outputs = c.Outputs();
    const char* formName = o.from == Side::Dnf ? "ДНФ" : "КНФ";
    std::vector<Block> out;
    if (!heading.empty()) {
        Block h;
        h.kind = Block::Kind::Heading;
        h.level = 3;
        h.line = {TextSpan(heading)};
        out.push_back(h);
    }
    auto isConstant = [](const Signal& s) { return s.kind == Signal::Kind::Zero || s.kind == Signal::Kind::One; };
    if (!system) {
        out.push_back(Para(std::string(formName) + ": f = " + FormText(c.form, c.vars, o.from)));
    } else {
        out.push_back(Para(std::string("Система ") + formName + ":"));
        for (const Circuit::NamedOutput& f : outputs)
            out.push_back(Para(f.name + " = " + FormText(*f.form, c.vars, o.from), Look::NoBreak, 2, 0));
    }
    // Only a single function can end the explanation this way. In a system one constant output
    // says nothing about the others, so constants are handled one by one in the loop below.
    const bool constant = !system && isConstant(c.output);
    if (constant) {
        out.push_back(Para("Функция — константа " + SignalText(c.output) + ": выход f подключён к " +
                           SignalText(c.output) + ", элементов нет."));
    } else {
        std::string basis = std::string("В базисе ") + BasisName(o.basis);
        if (o.basis == Basis::Nand)
            basis += " (a | b = ¬(a·b), a | b | c = ¬(a·b·c))";
        if (o.basis == Basis::Nor)
            basis += " (a ↓ b = ¬(a ∨ b), a ↓ b ↓ c = ¬(a ∨ b ∨ c))";
        if (!system) {
            for (std::string& line : Transformations(c, c.form, "f"))
                out.push_back(Para(std::move(line)));
            out.push_back(Para(basis + ": f = " + CircuitFormula(c)));
        } else {
            // In this basis the sentence is the same for every function, so it is written once
            // before the loop; in the other two each function gets its own derivation inside it.
            if (o.basis == Basis::AndOrNot)
                for (std::string& line : Transformations(c, c.form, "f1"))
                    out.push_back(Para(std::move(line)));
            for (const Circuit::NamedOutput& f : outputs) {
                if (isConstant(f.signal)) {
                    out.push_back(Para(f.name + " — константа " + SignalText(f.signal) + ": выход " + f.name +
                                       " подключён к " + SignalText(f.signal) + "."));
                    continue;
                }
                // One term with one literal: And and Or pass it through, so there is no law to
                // show. The signal is a gate only where the literal is negated and had to be made
                // by an inverter.
                if (f.form->size() == 1 && std::popcount(f.form->front().mask) == 1) {
                    out.push_back(Para(f.name + " = " + LiteralText(LiteralsOf(f.form->front(), c.vars, o.from)[0], false) +
                                       ": один литерал, выход подключён к нему без элемента" +
                                       (f.signal.kind == Signal::Kind::Gate ? " (кроме инвертора)." : ".")));
                    continue;
                }
                if (o.basis != Basis::AndOrNot)
                    for (std::string& line : Transformations(c, *f.form, f.name))
                        out.push_back(Para(std::move(line)));
            }
            out.push_back(Para(basis + ":"));
            for (const Circuit::NamedOutput& f : outputs)
                out.push_back(Para(f.name + " = " + FormulaOf(c, f.signal, false, GateKind::And), Look::Plain, 2, 0));
            if (o.basis != Basis::AndOrNot)
                out.push_back(Para(std::string("Одинаковые элементы разных функций строятся один раз: ") +
                                       (o.from == Side::Dnf ? "общая конъюнкция" : "общая дизъюнкция") +
                                       " — один элемент, его выход идёт ко всем функциям, где она есть.",
                                   Look::Note));
        }
    }
    // Two inputs one by one («x1, x2»), more as a range.
    const std::string between = c.vars == 2 ? ", x" : " … x";
    std::string inputs = "Входы: x1" + between + std::to_string(c.vars);
    if (o.invertedInputs)
        inputs += " и инверсные ¬x1" + (c.vars == 2 ? std::string(", ¬x") : std::string(" … ¬x")) + std::to_string(c.vars) + ".";
    else
        inputs += "; отрицание переменной — инвертор, один на переменную, общий для всех элементов, где оно нужно.";
    if (o.basis != Basis::AndOrNot)
        inputs += std::string(" Инвертор в базисе ") + BasisName(o.basis) + " — элемент " + BasisName(o.basis) +
                  " с одним входом (в формуле " + (o.basis == Basis::Nand ? "a | a" : "a ↓ a") +
                  ": то же, что элемент с соединёнными входами); в цене это один вход.";
    out.push_back(Para(inputs, Look::Note));
    // After «Не больше» the noun is in the genitive, so the forms differ from those used for the
    // counts below: 21 входа, but 2 and 5 входов.
    if (o.fanIn > 0)
        out.push_back(Para("Не больше " + Counted(o.fanIn, "входа", "входов", "входов") +
                               " у элемента: более широкий элемент собран деревом из элементов того же базиса" +
                               (o.basis == Basis::AndOrNot ? "." : " (между ярусами дерева — инверторы)."),
                           Look::Note));
    out.push_back(Para("Схема:"));
    for (size_t i = 0; i < c.gates.size(); ++i) {
        // A gate's line stays whole on a page unless it is wider than a page's line: a wide
        // gate's inputs then go on under it.
        const std::string line = GateLine(c, i);
        out.push_back(Para(line, c.gates[i].inputs.size() <= 10 ? Look::NoBreak : Look::Plain, 2, 0));
    }
    // The signal may be a gate, an input or a constant, so the line can read f = Э5 as well as f =
    // x2.
    for (const Circuit::NamedOutput& f : outputs)
        out.push_back(Para(f.name + " = " + SignalText(f.signal), Look::NoBreak, 2, 0));
    out.push_back(Para("Элементов: " + std::to_string(c.gates.size()) + ", входов: " + std::to_string(c.Inputs()),
                       Look::Bold));
    std::string kinds;
    // A fixed order, with absent kinds left out. Inverters come under НЕ only in the basis И, ИЛИ,
    // НЕ; in the other two they count as И-НЕ or ИЛИ-НЕ gates with one input.
    for (const GateKind k : {GateKind::Not, GateKind::And, GateKind::Or, GateKind::Nand, GateKind::Nor}) {
        int n = 0, in = 0;
        for (const Gate& g : c.gates)
            if (g.kind == k) {
                ++n;
                in += int(g.inputs.size());
            }
        if (n)
            kinds += std::string(kinds.empty() ? "" : "; ") + GateName(k) + " — " + std::to_string(n) + " (" +
                     Counted(in, "вход", "входа", "входов") + ")";
    }
    if (!kinds.empty())
        out.push_back(Para("По видам: " + kinds + ". Ярусов: " + std::to_string(c.Levels()) + "."));
    // What follows is about gates shared between functions, so the circuit of one function ends
    // here with its closing note.
    if (!system) {
        out.push_back(Para("Это реализация данной формы в базисе, с ценой по Квайну (число входов всех элементов), "
                           "а не доказанно минимальная схема: схема с меньшей ценой может быть.",
                           Look::Note));
        return out;
    }
    // The gates of several outputs (inverters aside: each is shared by whatever needs it).
    std::vector<uint32_t> reach(c.gates.size(), 0);
    // Bit k of a gate's mask says that output k depends on it. The outputs' own gates are marked
    // first, as the start for the pass below.
    for (size_t k = 0; k < outputs.size(); ++k)
        if (outputs[k].signal.kind == Signal::Kind::Gate)
            reach[size_t(outputs[k].signal.index)] |= uint32_t(1) << k;
    // Going from the last gate to the first, a gate's mask is complete before it is passed to its
    // inputs, since all its users come later in the list.
    for (size_t i = c.gates.size(); i-- > 0;)
        for (const Signal& s : c.gates[i].inputs)
            if (s.kind == Signal::Kind::Gate)
                reach[size_t(s.index)] |= reach[i];
    std::string shared;
    for (size_t i = 0; i < c.gates.size(); ++i) {
        // Clearing the lowest set bit leaves 0 when a single output needs the gate: 100 & 011 is
        // 0, while 101 & 100 is 100, so that gate serves f1 and f3. Gates with one input are
        // inverters and are skipped.
        if (c.gates[i].inputs.size() < 2 || (reach[i] & (reach[i] - 1)) == 0)
            continue;
        std::string names;
        for (size_t k = 0; k < outputs.size(); ++k)
            if ((reach[i] >> k) & 1)
                names += (names.empty() ? "" : ", ") + outputs[k].name;
        shared += std::string(shared.empty() ? "" : "; ") + "Э" + std::to_string(i + 1) + " — " + names;
    }
    out.push_back(Para("Общие элементы нескольких функций: " + (shared.empty() ? std::string("нет") : shared) + "."));
    out.push_back(Para(std::string("Это реализация данной системы ") + formName +
                           " в базисе (общие " + (o.from == Side::Dnf ? "конъюнкции" : "дизъюнкции") +
                           " построены один раз), с ценой по Квайну (число входов всех элементов), а не доказанно "
                           "минимальная схема: схема с меньшей ценой может быть.",
                       Look::Note));
    return out;
}

}  // namespace method
