// A Boolean function given by a formula: "(x1 → x2) ⊕ x̄3·x4". Read into a tree of
// subformulas, evaluated on every set, and written back fully parenthesised so the learner
// sees how the formula was understood. Plain C++, no Qt.
//
// The notation is the one reader's (Reader.h), the same as an answer's; in short:
//   variables    x1 … x8, also X1, the Cyrillic х1, and subscript indices (x₁); or the
//                letters a … h, A … H, or x, y, z, w (a = x1, …; x = x1, y = x2, z = x3, w = x4);
//   constants    0 and 1;
//   negation     ¬, !, ~ and any dash before; ', ’, ′ after a variable or a parenthesised group; a
//                combining overline (U+0305) or macron (U+0304) over the letter or the index;
//   and          ·, ⋅, ∙, *, &, &&, ∧, and juxtaposition: x1x2, x1(x2 ∨ x3), (x1 ∨ x2)(x3 ∨ x4);
//   xor          ⊕, ^, xor;
//   or           ∨, +, |, ||, and v between blanks;
//   implication  →, ->, =>, ⇒ (right-associative: x1 → x2 → x3 is x1 → (x2 → x3));
//   equivalence  ↔, <->, <=>, ≡, ⇔;
//   Sheffer ↑ and Peirce ↓: with parentheses only — x1 ↑ x2 alone or inside parentheses,
//                never beside another operation or a second ↑, ↓ at the same level;
//   parentheses  ( ).
// Precedence from the tightest: negation, conjunction, ⊕, ∨, →, ↔. The number of variables
// is the highest index used (at least 2) unless the text starts with it: "4: x1 → x3", or with
// "f(x1, x2, x3, x4) =" ("f =" is allowed too).
// Reading takes time and memory linear in the text, without recursion, so any depth of
// parentheses reads.
#pragma once

#include "Characters.h"
#include "Function.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace method {

enum class FormulaOp : uint8_t { Variable, Constant, Not, And, Xor, Or, Implies, Equivalent, Nand, Nor };

struct FormulaNode {
    FormulaOp op = FormulaOp::Constant;
    int left = -1, right = -1;  // node indices: Not has left only; Variable, Constant none
    int variable = 0;           // Variable: 1 … n
    bool value = false;         // Constant
    size_t begin = 0, end = 0;  // where it is written: [begin, end) in code points from 0
    bool parenthesised = false;  // written in parentheses (then begin, end take them in)
    // A binary operation: where its sign is written; an unwritten conjunction (x1x2) is
    // [right operand's begin, the same).
    size_t signBegin = 0, signEnd = 0;
};

struct Formula {
    int vars = 0;
    // Children before their parents (the order a course builds a truth table in, innermost
    // first); the last node is the whole formula.
    std::vector<FormulaNode> nodes;

    int Root() const { return int(nodes.size()) - 1; }
};

struct FormulaReading {
    bool ok = false;
    // On an error: one Russian line naming the position and what was expected there.
    std::string message;
    // On an error: the characters at fault, [errorBegin, errorEnd) in code points from 0
    // (empty at the end of the text).
    size_t errorBegin = 0, errorEnd = 0;
    Formula formula;           // when ok
    std::string parenthesised;  // when ok: FormulaText(formula)
    Function function;          // when ok: the ones of the formula (no don't-cares)
    // When ok and the variables are named by letters: how they map, "a = x1, b = x2, c = x3".
    std::string names;
    // The error as every reader reports it: position and length in code points, the sentence
    // without the position (message is "Позиция N: " and it).
    TextError error;
};

// `vars` 0: the number of variables from the text ("4: …") or from the highest index. `vars`
// 2–8: the number is given (the entry dialog) and a leading "n:" is not read.
FormulaReading ReadFormula(const std::string& utf8, int vars = 0);

// Whether a text is meant as a formula rather than set numbers or a truth column: it has no
// comma, semicolon or colon, and it has a letter, a parenthesis, or a sign of an operation
// other than the dashes a truth column and set numbers use.
bool LooksLikeFormula(const std::string& utf8);

// The sign of a binary operation as the program writes it: "·", "⊕", "∨", "→", "↔", "↑", "↓"
// (empty for a variable, a constant and a negation).
const char* FormulaSign(FormulaOp op);

// The formula fully parenthesised, in one notation (¬, ·, ⊕, ∨, →, ↔, ↑, ↓): every binary
// operation in parentheses except the outermost and the links of a chain of one of ·, ∨, ⊕
// read from the left; "(x1 → x2) ⊕ x3", "(¬x1 · ¬x2 · x3) ∨ (x1 · x2 · x3)". `node` -1 is the root.
std::string FormulaText(const Formula& f, int node = -1);

// The value of every node on every set (bit s of a column is its value on set s; x1 is the
// set number's highest bit), in the order of f.nodes.
using FormulaColumn = std::array<uint64_t, 4>;
std::vector<FormulaColumn> FormulaColumns(const Formula& f);
// The function the formula gives: its ones.
Function FormulaFunction(const Formula& f);

// The perfect DNF of the function's ones (don't-cares ignored) as a formula ReadFormula reads
// back: "¬x1·x2 ∨ x1·¬x2", "0" without ones.
std::string PerfectDnfFormula(const Function& f);

}  // namespace method
