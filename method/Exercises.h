// Exercise sheets for "find the minimal DNF and CNF": functions drawn from a seed (the same
// seed gives the same sheet on every machine), chosen to be worth solving, with the key.
// Plain C++, no Qt; the sheet as plain text or as HTML bodies.
#pragma once

#include "Method.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace method {

struct ExerciseOptions {
    int count = 10;      // 1 … MaxExercises
    int vars = 4;        // 2 … 8
    int ones = -1;       // the ones of each function; -1: drawn for each exercise
    int dontCares = 0;   // the don't-cares of each function
    uint64_t seed = 1;
};

constexpr int MaxExercises = 200;

struct Exercise {
    Solution solution;  // solution.function is the exercise
};

struct ExerciseSheet {
    bool ok = false;
    std::string message;  // when not ok: why, in Russian
    ExerciseOptions options;
    std::vector<Exercise> exercises;
};

// Draws the exercises. Each is a function of options.vars variables that is worth solving:
// not a constant, its minimal DNF is not its perfect DNF, and it has at least two prime
// implicants that cover ones. Odd-numbered exercises (1, 3, 5, …) also need a step of
// Petrick's method on the DNF side (the core leaves ones uncovered), and every exercise
// prefers a minimal CNF shorter than the perfect CNF; when no such function turns up within
// a fixed number of draws (2 variables never have one), the rules are relaxed in that order.
// No two exercises of a sheet are the same function.
ExerciseSheet MakeExercises(const ExerciseOptions& options);

// The ones drawn when options.ones is -1: between a quarter and three quarters of the sets,
// leaving at least one zero next to the don't-cares.
struct OnesRange {
    int low, high;
};
OnesRange DrawnOnes(int vars, int dontCares);

// The minimal forms of a side the solution knows: the dead-end forms with the fewest literals,
// as indices into deadEnds, in order. `complete`: these are all of them (the list is in order
// and goes on past them, or it holds every dead-end form); else there are at least these.
// When the minimum is not proven (`proven` false), `forms` is the best form found alone.
struct MinimalForms {
    std::vector<int> forms;
    int literals = 0;
    bool complete = false;
    bool proven = true;
};
MinimalForms KnownMinimalForms(const SideSolution& s);

// Minimal forms of a side the key writes out; past them it says how many more there are.
constexpr size_t KeyFormsShown = 10;

// Plain text: the sheet, one exercise a line in the --solve form ("1. 4: 0, 1, 5–7; d: 2"),
// then the key with each exercise's lines: the reduced DNF; for each side its minimal forms
// (one: "Минимальная ДНФ: form — конъюнкций: c, литералов: l"; several: "Минимальных ДНФ: k
// (литералов: l):" and a line "  j) form" for each of the first KeyFormsShown) and how many
// dead-end forms it has.
std::string SheetText(const ExerciseSheet& sheet);
// The key's lines of one exercise (no number line).
std::string KeyText(const Solution& s);

// HTML bodies (UTF-8): the sheet — each exercise as set numbers and as a truth table — and
// the key, which begins with a heading of class "key" (a page break before it in print).
std::string SheetHtml(const ExerciseSheet& sheet);
std::string KeyHtml(const ExerciseSheet& sheet);
// The truth table of a function as an HTML table: for up to 4 variables one row of values
// under the set numbers and their words; for more, rows by x1 … x(n−4) and columns by the
// last four variables.
std::string TruthTableHtml(const Function& f);

// The draws: a 64-bit Mersenne Twister (its output is fixed by the C++ standard) and a
// mapping of our own to a range, so the same seed gives the same numbers everywhere.
class Draw {
public:
    explicit Draw(uint64_t seed);
    // Uniform in [0, n), n > 0.
    uint32_t Below(uint32_t n);

private:
    std::mt19937_64 engine_;
};

}  // namespace method
