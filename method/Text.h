// The method's formulas as plain text (UTF-8); the whole solution is written from its report
// (Report.h) by writers/TextWriter.
#pragma once

#include "Characters.h"
#include "Method.h"

#include <string>
#include <vector>

namespace method {

// x1·¬x2 for a conjunction; "1" for the constant 1.
std::string ConjunctionText(const Term& t, int vars);
// (x1 ∨ ¬x2) for the disjunction that is 0 on the cube t; "0" for the empty cube's clause.
std::string DisjunctionText(const Term& cube, int vars);
// A term of a side: a conjunction (Dnf) or a disjunction (Cnf).
std::string TermText(const Term& t, int vars, Side side);
// A DNF: conjunctions joined by " ∨ ", "0" when there are none. A CNF: disjunctions, each in
// parentheses, joined by "·", "1" when there are none.
std::string FormText(const std::vector<Term>& terms, int vars, Side side);
std::string FormText(const SideSolution& s, const std::vector<int>& which);
// The term in {0, 1, –} notation, x1 first.
std::string DashText(const Term& t, int vars);

// The main window's boxes, for the lines that relate them to the dead-end DNFs: each box's
// conjunctions, in the box's order.
using Boxes = std::vector<std::vector<Term>>;

// How each box relates to the dead-end forms (none without boxes), and the first box that
// holds dead-end form `deadEnd`, or -1.
std::vector<FormRelation> RelateBoxes(const SideSolution& s, const Boxes* boxes);
int BoxHolding(const std::vector<FormRelation>& rel, int deadEnd);

}  // namespace method
