// The one reader of expressions: a formula (ReadFormula), a learner's answer (ReadAnswer) and
// the formula of a function's line (ReadFunctionText) are all read here, over the characters
// of Characters.h, so the same text means the same thing wherever it is typed. Errors are
// TextError: a position and a length in code points and a Russian sentence. Plain C++, no Qt.
//
// Notations read (one decision for every sign):
//   variables    x1 … x8 (also X1, the Cyrillic х1, subscripts x₁); or letters a … h, or
//                A … H, or x, y, z, w — a = x1, b = x2, …; x = x1, y = x2, z = x3, w = x4.
//                One kind of names a text; a letter followed by digits other than x1 … x8 is
//                an error, and so is "x 1" (x, a blank, a number).
//   constants    0 and 1; two constants side by side without a sign are an error;
//   negation     ¬, !, ~ and any dash before an operand (-x1, −(x1 ∨ x2)); ', ’, ′ after a
//                variable or a parenthesised group (a'b is ¬a·b); a combining overline or
//                macron over the letter or the index (x̄1, x1̄). A dash right after an operand
//                is an error (x1 - x2 is neither a negation nor an operation);
//   and          ·, ⋅, ∙, *, &, &&, ∧, and juxtaposition: x1x2, ab, a(b ∨ c);
//   xor          ⊕, ^, xor;
//   or           ∨, +, |, ||, and v or V between blanks (the Sheffer stroke is ↑);
//   implication  →, ->, =>, ⇒ (right-associative);
//   equivalence  ↔, <->, <=>, ≡, ⇔;
//   Sheffer ↑ and Peirce ↓: with parentheses only;
//   parentheses  ( ).
// Precedence from the tightest: negation, conjunction, ⊕, ∨, →, ↔. Time and memory are linear
// in the text, without recursion.
#pragma once

#include "Characters.h"
#include "Formula.h"
#include "Method.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace method {

// How a text names its variables.
enum class Names : uint8_t { None, Indexed, Lower, Upper, Letters };

// The name of variable 1 … 8 in a kind of names: "x3", "c", "C", "z" (Letters: 1 … 4).
std::string VariableName(Names names, int variable);
// The mapping said back for letters: "a = x1, b = x2, c = x3" for variables 1 … vars; empty for
// x1 … x8.
std::string NamesMapping(Names names, int vars);

// What is read: the wording of a few errors differs ("пустая формула", "пустой ответ").
enum class Purpose : uint8_t { Formula, Answer };

struct Expression {
    bool ok = false;
    TextError error;   // when not ok
    Formula formula;   // when ok
    Names names = Names::None;
};

// Reads t[from, end of t) as an expression. `vars` 0: the number of variables is the highest
// used (at least 2); 2 … 8: given, a higher variable is an error. `names` not None: the kind
// the text must use (from "f(a, b, c) =").
Expression ReadExpression(const Text& t, size_t from, int vars, Purpose purpose, Names names = Names::None);

// The head of a function's line at t[from…]: "f(x1, x2, x3) =" (the variables in order; their
// count and kind are the function's) or "f =" (vars 0). Not found when the text does not start
// so; an error when it does, but the list is wrong ("f(x1, x3) =").
struct FunctionHead {
    bool found = false;
    int vars = 0;
    Names names = Names::None;
    size_t end = 0;  // just after the '='
    TextError error;
};
FunctionHead ReadFunctionHead(const Text& t, size_t from);

// Whether t[from…] is meant as an expression rather than set numbers or a truth column: no
// comma, semicolon or colon, and a letter, a parenthesis or a sign of an operation other than
// a dash.
bool LooksLikeExpression(const Text& t, size_t from);

// A list of terms of one side, as a course writes a step: items between commas (or
// semicolons), each a cube of `vars` characters 0, 1 and a dash (– or -), x1 first, or a term
// in any notation an answer takes — a conjunction for a DNF, a disjunction (in parentheses or
// not) for a CNF, whose term is then the cube of sets where it is 0. Read from t[from…]; an
// empty list is no term. Positions (the spans, the error) are in t.
struct TermList {
    bool ok = false;
    std::vector<Term> terms;
    std::vector<std::pair<size_t, size_t>> spans;  // [begin, end) of each item, trimmed
    std::vector<bool> cubes;                       // each item written as a cube
    TextError error;
};
TermList ReadTermList(const Text& t, size_t from, int vars, Side side);

}  // namespace method
