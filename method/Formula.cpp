/*
 * Turns typed text into a Boolean formula, its truth table and a parenthesised rewriting, and
 * writes a function back as its perfect DNF. ReadFormula settles the number of variables from an
 * "n:" prefix, the caller or an "f(…) =" head, then has the rest parsed into nodes that the other
 * functions walk. Evaluation is bit-parallel: a subformula's column holds one bit per set, and the
 * last node's column gives the function. Sets are numbered with x1 as the highest bit throughout.
 * Nodes must be stored with operands before the operation that uses them.
 */
#include "Formula.h"

#include "Characters.h"
#include "Reader.h"

#include <algorithm>

namespace method {

namespace {

// Defined by exclusion, so a new operation counts as binary unless it is added here.
bool IsBinary(FormulaOp op) { return op != FormulaOp::Variable && op != FormulaOp::Constant && op != FormulaOp::Not; }

// Positions are counted from 0 inside and from 1 in the message: position 4 reads "Позиция 5".
// With `positioned` false only that prefix goes; the error range is still filled in.
FormulaReading Failed(const TextError& e, bool positioned = true)
{
    FormulaReading r;
    r.error = e;
    r.errorBegin = e.position;
    r.errorEnd = e.position + e.length;
    r.message = positioned ? "Позиция " + std::to_string(e.position + 1) + ": " + e.message : e.message;
    return r;
}

std::string VarsRange(const std::string& n)
{
    return "Число переменных " + n + " вне диапазона " + std::to_string(MinVars) + "–" + std::to_string(MaxVars);
}

}  // namespace

const char* FormulaSign(FormulaOp op)
{
    switch (op) {
    case FormulaOp::And: return "·";
    case FormulaOp::Xor: return "⊕";
    case FormulaOp::Or: return "∨";
    case FormulaOp::Implies: return "→";
    case FormulaOp::Equivalent: return "↔";
    case FormulaOp::Nand: return "↑";
    case FormulaOp::Nor: return "↓";
    default: return "";
    }
}

// `vars` 0 means the caller does not fix the number of variables; only then is an "n:" prefix
// looked for.
FormulaReading ReadFormula(const std::string& utf8, int vars)
{
    const Text t = Decode(utf8);
    size_t from = 0;
    Names names = Names::None;
    if (vars == 0) {
        // "n:" before the formula.
        const auto colon = std::find_if(t.begin(), t.end(), IsColon);
        size_t a = 0, b = size_t(colon - t.begin());
        while (a < b && IsBlank(t[a]))
            ++a;
        while (b > a && IsBlank(t[b - 1]))
            --b;
        // The prefix counts only when everything before the first colon, blanks trimmed, is
        // digits; otherwise `from` stays 0 and the colon is left to the later readers.
        if (colon != t.end() && a < b && std::all_of(t.begin() + a, t.begin() + b, [](char32_t c) { return DigitValue(c) >= 0; })) {
            int n = 0;
            // Capping at 1000 keeps a long run of digits from overflowing int; the message below
            // quotes the typed digits, not the capped value.
            for (size_t i = a; i < b; ++i)
                n = std::min(n * 10 + DigitValue(t[i]), 1000);
            if (n < MinVars || n > MaxVars)
                return Failed({a, b - a, VarsRange(Shown(t.substr(a, b - a)))}, false);
            vars = n;
            from = size_t(colon - t.begin()) + 1;
        }
    } else if (vars < MinVars || vars > MaxVars) {
        return Failed({0, 0, VarsRange(std::to_string(vars))}, false);
    }
    // "f(x1, x2, x3) =" or "f =" before the formula.
    const FunctionHead head = ReadFunctionHead(t, from);
    if (!head.error.message.empty())
        return Failed(head.error);
    if (head.found) {
        // A head without a variable list leaves head.vars at 0, so it neither conflicts with a
        // number already known nor replaces it.
        if (head.vars && vars && head.vars != vars)
            return Failed({from, head.end - from,
                           "в f(…) " + CountedNoun(head.vars, "переменная", "переменные", "переменных") + ", а у функции " +
                               std::to_string(vars)});
        if (head.vars)
            vars = head.vars;
        names = head.names;
        from = head.end;
    }
    const Expression e = ReadExpression(t, from, vars, Purpose::Formula, names);
    if (!e.ok)
        return Failed(e.error);
    FormulaReading r;
    r.ok = true;
    r.formula = e.formula;
    r.names = NamesMapping(e.names, r.formula.vars);
    r.parenthesised = FormulaText(r.formula);
    r.function = FormulaFunction(r.formula);
    return r;
}

bool LooksLikeFormula(const std::string& utf8) { return LooksLikeExpression(Decode(utf8), 0); }

// Writes the subformula at `node`, or the whole formula when it is negative. An explicit stack
// replaces recursion, so deep nesting does not use up the call stack. Apart from chains, a binary
// operand is parenthesised whatever its operation: "x1 ∨ (x2 · x3)".
std::string FormulaText(const Formula& f, int node)
{
    if (f.nodes.empty())
        return {};
    if (node < 0)
        node = f.Root();
    struct Frame {
        int node;
        // For a binary node: 0 before the left operand, 1 between the operands, 2 after the right
        // one.
        int stage;
        bool wrap;
    };
    auto binary = [&](int n) { return IsBinary(f.nodes[size_t(n)].op); };
    // A chain of one associative operation reads left to right without inner parentheses:
    // "x1 · x2 · x3", "a ∨ b ∨ c" (the reader groups them from the left, so the text reads back
    // to the same subformulas); a group on the right keeps its parentheses.
    auto chained = [&](int parent, int child) {
        const FormulaOp op = f.nodes[size_t(parent)].op;
        return (op == FormulaOp::And || op == FormulaOp::Or || op == FormulaOp::Xor) &&
               f.nodes[size_t(child)].op == op;
    };
    std::string out;
    std::vector<Frame> stack{{node, 0, false}};
    while (!stack.empty()) {
        // A copy, because the pop and the pushes below would invalidate a reference into the
        // stack.
        Frame fr = stack.back();
        stack.pop_back();
        const FormulaNode& n = f.nodes[size_t(fr.node)];
        switch (n.op) {
        case FormulaOp::Variable:
            out += 'x';
            out += std::to_string(n.variable);
            break;
        case FormulaOp::Constant:
            out += n.value ? "1" : "0";
            break;
        case FormulaOp::Not:
            out += "¬";
            stack.push_back({n.left, 0, binary(n.left)});
            break;
        default:
            if (fr.stage == 0) {
                if (fr.wrap)
                    out += "(";
                // The node goes back under its operand, so the operand is written in full before
                // the node resumes at its next stage.
                stack.push_back({fr.node, 1, fr.wrap});
                stack.push_back({n.left, 0, binary(n.left) && !chained(fr.node, n.left)});
            } else if (fr.stage == 1) {
                out += std::string(" ") + FormulaSign(n.op) + " ";
                stack.push_back({fr.node, 2, fr.wrap});
                stack.push_back({n.right, 0, binary(n.right)});
            } else if (fr.wrap) {
                out += ")";
            }
            break;
        }
    }
    return out;
}

// Returns one column per node, in node order; bit s & 63 of word s >> 6 is the node's value on set
// s.
std::vector<FormulaColumn> FormulaColumns(const Formula& f)
{
    const int n = f.vars;
    const uint32_t sets = 1u << n;
    // Ones for the existing sets only: with 2 variables, the low four bits of the first word.
    FormulaColumn all{};
    for (uint32_t s = 0; s < sets; ++s)
        all[s >> 6] |= uint64_t(1) << (s & 63);
    std::vector<FormulaColumn> variable(size_t(n) + 1);
    for (int v = 1; v <= n; ++v)
        for (uint32_t s = 0; s < sets; ++s)
            if ((s >> (n - v)) & 1)
                variable[size_t(v)][s >> 6] |= uint64_t(1) << (s & 63);
    // Sized once up front, so the references to operand columns taken in the loop stay valid.
    std::vector<FormulaColumn> columns(f.nodes.size());
    for (size_t i = 0; i < f.nodes.size(); ++i) {
        const FormulaNode& node = f.nodes[i];
        FormulaColumn& c = columns[i];
        if (node.op == FormulaOp::Variable) {
            c = variable[size_t(node.variable)];
            continue;
        }
        if (node.op == FormulaOp::Constant) {
            c = node.value ? all : FormulaColumn{};
            continue;
        }
        const FormulaColumn& a = columns[size_t(node.left)];
        // A node without a right operand has a negative index there; `b` then just aliases `a`,
        // and Not does not read it.
        const FormulaColumn& b = node.right >= 0 ? columns[size_t(node.right)] : a;
        for (size_t w = 0; w < c.size(); ++w) {
            uint64_t x = 0;
            switch (node.op) {
            case FormulaOp::Not:
                x = ~a[w];
                break;
            case FormulaOp::And:
                x = a[w] & b[w];
                break;
            case FormulaOp::Xor:
                x = a[w] ^ b[w];
                break;
            case FormulaOp::Or:
                x = a[w] | b[w];
                break;
            case FormulaOp::Implies:
                x = ~a[w] | b[w];
                break;
            case FormulaOp::Equivalent:
                x = ~(a[w] ^ b[w]);
                break;
            case FormulaOp::Nand:
                x = ~(a[w] & b[w]);
                break;
            case FormulaOp::Nor:
                x = ~(a[w] | b[w]);
                break;
            default:
                break;
            }
            // The complements also set bits past the last set; the mask clears them, so equal
            // functions have equal columns.
            c[w] = x & all[w];
        }
    }
    return columns;
}

Function FormulaFunction(const Formula& f)
{
    Function fn;
    fn.vars = f.vars;
    // Without nodes there is no last column to take; the result then has no ones.
    if (f.nodes.empty())
        return fn;
    const FormulaColumn root = FormulaColumns(f).back();
    // Ascending order of s leaves the ones sorted.
    for (uint32_t s = 0; s < (1u << f.vars); ++s)
        if ((root[s >> 6] >> (s & 63)) & 1)
            fn.ones.push_back(s);
    return fn;
}

// One full product per one of the function: for 2 variables and ones 1, 2 it gives "¬x1·x2 ∨
// x1·¬x2". Only `ones` is read, so don't-cares are left out, and a function without ones becomes
// "0".
std::string PerfectDnfFormula(const Function& f)
{
    std::string out;
    for (uint32_t s : f.ones) {
        if (!out.empty())
            out += " ∨ ";
        for (int v = 1; v <= f.vars; ++v)
            out += std::string(v > 1 ? "·" : "") + ((s >> (f.vars - v)) & 1 ? "" : "¬") + "x" + std::to_string(v);
    }
    return out.empty() ? "0" : out;
}

}  // namespace method
