// A function as text, read and written: the same reading for the entry dialog and the
// command line. Texts are UTF-8; messages are Russian, each naming the item it is about.
//
// Set numbers: decimal numbers and ascending ranges, "0, 1, 2, 5–7". Items are separated by
// commas, semicolons or blanks (no-break spaces and other Unicode spaces too); any dash
// (hyphen, U+2010–U+2015, minus U+2212) between two numbers makes a range, blanks around it
// allowed; digits of any script count as digits; leading zeros are allowed.
// Truth column: 2^n characters, the value for set 0 first: 0, 1, and a dash for a don't-care
// (x and * are not column characters: "2: x1x1" is a formula); blanks between characters are
// allowed.
// Course notation: Σ(…), ∑(…), Σm(…), m(…) — the ones; Π(…), ∏(…), ΠM(…), M(…) — the zeros (the
// other sets are ones, or don't-cares where given); d(…), Σd(…), «; d: …», «безразличные: …» —
// the don't-cares; parts joined by +, commas or blanks; an empty Σ() is the constant 0, Π()
// the constant 1. Formulas: see Reader.h.
#pragma once

#include "Characters.h"
#include "Formula.h"
#include "Function.h"

#include <cstdint>
#include <string>
#include <vector>

namespace method {

struct FunctionReading {
    bool ok = false;
    // When not ok: the error, naming the offending item (quoted, shortened past 30
    // characters). When ok: a note (a set given twice among the ones) or empty.
    std::string message;
    Function function;              // when ok
    std::vector<uint32_t> entered;  // when ok: the ones in entry order, repeats kept
    std::string formula;            // when read from a formula: the formula fully parenthesised
    // When read from a formula with letters for variables: how they map, "a = x1, b = x2".
    std::string names;
    // When not ok: the error as every reader reports it, position and length in code points
    // (message is its sentence; for a formula, "Позиция N: " and it).
    TextError error;
    Formula tree;                   // … and as read, its subformulas (no nodes otherwise)
};

// The command-line form: "<n>: <ones>", "<n>: <ones>; d: <don't-cares>" or "<n>: <column>",
// or the course's "<n>: Σ(…) + d(…)", or a line as a sheet prints it, "f(x1, x2, x3) = Σ(1, 3, 5),
// d(2, 7)" (the number of variables from f(…); the names in f(…) in order, of one kind), or a
// constant: "<n>: константа 0", "f = 0", "<n>: Σ()".
// After the colon, a text that (blanks aside) is exactly 2^n characters 0, 1, - with no comma
// or semicolon is a column, unless it has a range and reads as set numbers; a text only of
// digits, dashes and separators is never a formula ("3: 0" is the set 0). Nothing after the
// colon is the constant 0. A text with a letter, a parenthesis or a sign of an operation and
// no comma or colon (see LooksLikeFormula) is a formula (see ReadFormula), the number of
// variables and its colon then optional: "(x1 → x2) ⊕ x3", "4: x1 → x3", "f(a, b, c) = a'b + c".
FunctionReading ReadFunctionText(const std::string& text);

// The entry dialog's two forms. Both lines blank is an error (nothing entered yet).
FunctionReading ReadSetNumbers(int vars, const std::string& ones, const std::string& dontCares);
FunctionReading ReadTruthColumn(int vars, const std::string& column);

// "<n>: 0, 1, 5–7; d: 2, 3" (the part "; d: …" only when there are don't-cares), which
// ReadFunctionText reads back to the same function.
std::string FunctionText(const Function& f);
// The sets in the order given, runs of 3 or more consecutive ascending ones as a range:
// "0, 1, 5–7".
std::string SetNumbersText(const std::vector<uint32_t>& sets);
// An example of set numbers valid for `vars` variables: "0, 1, 2, 5–7", for 2 "0, 1, 3".
std::string SetNumbersExample(int vars);
// 2^n characters '0', '1', '-', set 0 first.
std::string TruthColumnText(const Function& f);

// The main window's input grid: 2 to 20 conjunctions, no don't-cares.
constexpr int GridMinSets = 2, GridMaxSets = 20;

// Whether a good reading can go into the grid (the entered sets, repeats counted). If not,
// *why (when given) gets the reason: "функция — константа", "есть безразличные наборы",
// "больше 20 наборов" or "меньше 2 наборов"; a failed reading gives its message.
bool FitsGrid(const FunctionReading& r, std::string* why);

}  // namespace method
