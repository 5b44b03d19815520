// The first steps of the chapter on Boolean functions, on a fully defined function: its perfect
// forms written out, its Zhegalkin polynomial by the triangle method, its place in Post's five
// closed classes (T0, T1, S, M, L) with the sets that decide each «нет», its dual function;
// and whether a set of functions is complete (Post's theorem), with a smallest complete
// subset. Each as report blocks (Report.h), every step said in words. Plain C++, no Qt.
#pragma once

#include "Function.h"
#include "Report.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace method {

// Post's classes, in the order the table shows them.
enum class PostClass { T0, T1, S, M, L };
constexpr int PostClassCount = 5;
// "T0", "T1", "S", "M", "L".
const char* PostClassName(PostClass k);

// A function's membership in one class; when it is not in it, the sets (or the term) that show it.
struct Membership {
    bool member = true;
    // S: two opposite sets with equal values; M: a below b (they differ in one variable, 0 in
    // a, 1 in b) with f(a) = 1, f(b) = 0. T0, T1: the set 0…0 or 1…1.
    uint32_t a = 0, b = 0;
    // L: the first term of degree 2 or more of the polynomial (a mask of its variables).
    uint32_t term = 0;
};

// What a don't-care becomes in the properties, which need a full table.
enum class Completion { Zeros, Ones };

struct Properties {
    Function function;        // fully defined: don't-cares made what `completion` says
    bool completed = false;   // the given function had don't-cares
    std::vector<uint32_t> dontCares;  // the given function's, when completed
    std::vector<uint8_t> values;      // f on the sets 0 … 2^n − 1
    // The Zhegalkin coefficient of each set's term (the product of the variables that are 1
    // in the set; set 0: the constant 1).
    std::vector<uint8_t> coefficients;
    std::array<Membership, PostClassCount> classes;
    std::vector<uint32_t> dualOnes;   // f*(x) = ¬f(¬x): the sets where it is 1
    bool selfDual = false;

    const Membership& Of(PostClass k) const { return classes[size_t(k)]; }
};

// The properties of `f` (don't-cares made 0, or 1 as `completion` says).
Properties FunctionProperties(const Function& f, Completion completion = Completion::Zeros);

// The triangle of the method: row 0 the values f(0) … f(2^n − 1), each next row the sums mod 2
// of neighbours of the row above; row k holds 2^n − k numbers, its first the coefficient of
// set k's term.
std::vector<std::vector<uint8_t>> ZhegalkinTriangle(const std::vector<uint8_t>& values);

// The polynomial's terms (masks, x1 the highest bit) with coefficient 1, in the order they are
// written: by degree, then by their variables (1, x1, x2, x1·x2, x1·x3, …).
std::vector<uint32_t> PolynomialTerms(const std::vector<uint8_t>& coefficients, int vars);
// "1 ⊕ x1 ⊕ x1·x3"; "0" for the constant 0.
std::string PolynomialText(const std::vector<uint8_t>& coefficients, int vars);
// "x1·x3"; "1" for mask 0.
std::string MonomialText(uint32_t mask, int vars);
// "(0,1,1)": a set as its values of x1 … xn.
std::string SetTuple(uint32_t set, int vars);

// The section «Свойства функции» of a solution's report. A summary (Extent::Summary, SummaryVars
// or more variables) cuts the document's long lists — the perfect forms' terms, the rows of the
// coefficients — and says so; the plain listing keeps them whole.
std::vector<Block> PropertiesBlocks(const Function& f, Completion completion = Completion::Zeros,
                                    Extent extent = Extent::Full);

// ---- A set of functions.

struct Completeness {
    // Per function, per class: whether it lies in it.
    std::vector<std::array<bool, PostClassCount>> table;
    bool complete = false;
    std::vector<PostClass> containing;  // not complete: every class holding every function
    std::vector<size_t> basis;          // complete: a smallest complete subset, ascending
};

// Post's theorem: the set is complete when no class holds all of it. Don't-cares count as 0.
Completeness DecideCompleteness(const std::vector<Function>& functions);

// A function of a set as its table names it: its set numbers ("3: 1, 2, 5"), a constant as
// "3: константа 0" or "3: константа 1" (each reads back as the same function).
std::string SystemText(const Function& f);

// Whether a class membership row leaves every class (a complete set's rows together).
bool CompleteRows(const std::vector<std::array<bool, PostClassCount>>& rows);

// The section «Полнота системы функций»: Post's table (a row per function, named f1, f2, …,
// with `texts[i]` beside it), the verdict, and for a complete set its basis.
std::vector<Block> CompletenessBlocks(const std::vector<Function>& functions, const std::vector<std::string>& texts);

}  // namespace method
