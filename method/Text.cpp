#include "Text.h"

#include "Karnaugh.h"

#include <algorithm>

namespace method {

std::string ConjunctionText(const Term& t, int vars)
{
    std::string s;
    for (int b = vars - 1; b >= 0; --b) {
        if (!((t.mask >> b) & 1))
            continue;
        if (!s.empty())
            s += "·";
        if (!((t.value >> b) & 1))
            s += "¬";
        s += 'x';
        s += std::to_string(vars - b);
    }
    return s.empty() ? "1" : s;
}

std::string DisjunctionText(const Term& cube, int vars)
{
    std::string s;
    for (int b = vars - 1; b >= 0; --b) {
        if (!((cube.mask >> b) & 1))
            continue;
        if (!s.empty())
            s += " ∨ ";
        if ((cube.value >> b) & 1)
            s += "¬";
        s += 'x';
        s += std::to_string(vars - b);
    }
    return s.empty() ? "0" : "(" + s + ")";
}

std::string TermText(const Term& t, int vars, Side side)
{
    return side == Side::Dnf ? ConjunctionText(t, vars) : DisjunctionText(t, vars);
}

std::string FormText(const std::vector<Term>& terms, int vars, Side side)
{
    if (terms.empty())
        return side == Side::Dnf ? "0" : "1";
    std::string s;
    for (const Term& t : terms) {
        if (!s.empty())
            s += side == Side::Dnf ? " ∨ " : "·";
        s += TermText(t, vars, side);
    }
    return s;
}

std::string FormText(const SideSolution& s, const std::vector<int>& which)
{
    std::vector<Term> terms;
    for (int p : which)
        terms.push_back(s.primes[p]);
    return FormText(terms, s.vars, s.side);
}

std::string DashText(const Term& t, int vars)
{
    std::string s;
    for (int b = vars - 1; b >= 0; --b)
        s += ((t.mask >> b) & 1) ? (((t.value >> b) & 1) ? "1" : "0") : "–";
    return s;
}

std::vector<FormRelation> RelateBoxes(const SideSolution& s, const Boxes* boxes)
{
    std::vector<FormRelation> rel;
    if (boxes)
        for (const auto& box : *boxes)
            rel.push_back(RelateForm(s, box));
    return rel;
}

int BoxHolding(const std::vector<FormRelation>& rel, int deadEnd)
{
    for (size_t k = 0; k < rel.size(); ++k)
        if (rel[k].deadEnd == deadEnd)
            return int(k);
    return -1;
}

}  // namespace method
