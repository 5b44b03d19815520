// Exercise sheets for "find the minimal DNF and CNF": functions drawn from a seed (the same
// seed gives the same sheet on every machine), chosen to be worth solving, with the key.
// Plain C++, no Qt; the sheet as a report of the same blocks as a solution's (method/Report.h),
// which the writers in writers/ write as plain text, HTML and PDF.
#pragma once

#include "Method.h"
#include "Report.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace method {

struct ExerciseOptions {
    int count = 10;      // exercises of a variant, 1 … MaxExercises
    int vars = 4;        // 2 … 8
    int ones = -1;       // the ones of each function; -1: drawn for each exercise (DrawnOnes)
    int dontCares = 0;   // the don't-cares of each function
    uint64_t seed = 1;
    // What every exercise must have (a function without it is drawn again):
    bool unique = false;    // exactly one minimal DNF and exactly one minimal CNF, both proven
    int literalsLow = 0;    // the minimal DNF's literals within [literalsLow, literalsHigh];
    int literalsHigh = 0;   // 0 and 0: any
    // Unless anyFunction: at least two zeros and two ones, and at least two dead-end DNFs and
    // two dead-end CNFs (from DeadEndsBothSidesFrom variables; with fewer, two of one side),
    // and worth solving (MakeExercises). anyFunction: any function of the ones and
    // don't-cares, constants and forms already minimal too (`ones` then 0 … 2^vars −
    // dontCares); a function worth solving is still preferred.
    bool anyFunction = false;
    int variants = 1;       // 1 … MaxVariants, each of `count` exercises
    std::string title;      // the sheet's title; empty: DefaultSheetTitle
    // Keep of each solution only what the sheet and its key show (KeepKeyOnly): a sheet that is
    // only written, of 200 functions of 8 variables, then takes a few megabytes, not hundreds.
    bool keyOnly = false;
};

constexpr int MaxExercises = 200;     // in all the variants together
constexpr int MaxVariants = 30;
// No function of 3 variables has two dead-end DNFs and two dead-end CNFs at once.
constexpr int DeadEndsBothSidesFrom = 4;
constexpr const char* DefaultSheetTitle = "Минимальные ДНФ и КНФ";
// What a sheet's title must be, and why one is refused (the command line and the dialog alike).
constexpr const char* SheetTitleRule = "заголовок листа: непустой текст UTF-8 не длиннее 200 байт";
// Non-empty valid UTF-8 of at most 200 bytes, with no control, bidi or other character unsafe to show.
bool IsSheetTitle(const std::string& title);

struct Exercise {
    Solution solution;  // solution.function is the exercise
};

struct ExerciseSheet {
    bool ok = false;
    bool cancelled = false;  // the progress callback asked to stop
    std::string message;  // when not ok: why, in Russian
    ExerciseOptions options;
    std::vector<Exercise> exercises;  // variant 1's count, then variant 2's …

    // The exercises of variant v (0-based).
    std::vector<Exercise>::const_iterator VariantBegin(int v) const { return exercises.begin() + v * options.count; }
    std::vector<Exercise>::const_iterator VariantEnd(int v) const { return VariantBegin(v) + options.count; }
};

// Called after each exercise is chosen with the number chosen so far and the number wanted;
// false stops the drawing (the sheet is then not ok and `cancelled`).
using ExerciseProgress = std::function<bool(int done, int total)>;

// Draws the exercises. Each is a function of options.vars variables that is worth solving:
// not a constant, its minimal DNF is not its perfect DNF, and it has at least two prime
// implicants that cover ones (with anyFunction this is only the first wish). Odd-numbered exercises (1, 3, 5, …) also need a step of
// Petrick's method on the DNF side (the core leaves ones uncovered), and every exercise
// prefers a minimal CNF shorter than the perfect CNF; when no such function turns up within
// a fixed number of draws (2 variables never have one), the rules are relaxed in that order.
// No two exercises of a sheet (all its variants) are the same function. What the options
// require (unique, literals, the defaults) is never relaxed: when no function within a fixed
// number of draws has it, the sheet is not ok and the message says which exercise and what
// was asked.
ExerciseSheet MakeExercises(const ExerciseOptions& options, const ExerciseProgress& progress = {});
// Why no sheet can be made of `options`, whatever is drawn (a count out of range, too few sets
// for the ones and zeros asked, …), in Russian as MakeExercises says it; empty when they can work.
std::string ExerciseOptionsProblem(const ExerciseOptions& options);
// The draws per exercise before it is given up.
int DrawBudget(int vars);
// Whether a solution has what the options require (true: the exercise may be used).
bool MeetsRequirements(const Solution& s, const ExerciseOptions& options);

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

// The sheet as a report: for each variant, from a page of its own, the title, «Вариант k»
// (when there are several), a line for the name and group, what to do, and each exercise as a
// course writes it — f(x1, …, xn) = Σ(ones), d(don't-cares) — with its truth table (the full
// detail only); then each variant's key, from a page of its own: each exercise in the input
// syntax of the program («1. 4: 0, 1, 5–7; d: 2», to paste into «Ввести функцию») and its key.
struct SheetReport {
    std::string title;
    std::vector<Block> blocks;
    // Where each piece a page keeps whole starts, indices into blocks, ascending from 0: a
    // variant's opening, each exercise with its truth table and room for the answer, a key's
    // heading, each exercise's key.
    std::vector<size_t> pieces;
};
SheetReport MakeSheetReport(const ExerciseSheet& sheet);
// Drops what the sheet and its key do not show from a solution: the gluing, the chart, Petrick's
// method, the dead-end forms past the minimal ones and the first after them (KnownMinimalForms
// and KeyBlocks say the same of it as of the whole solution).
void KeepKeyOnly(Solution& s);
// The key of one exercise: the reduced DNF and the reduced CNF; for each side its minimal forms (one: "Минимальная
// ДНФ: form — конъюнкций: c, литералов: l"; several: "Минимальных ДНФ: k (литералов: l):" and
// a line "  j) form" for each of the first KeyFormsShown) and how many dead-end forms it has.
std::vector<Block> KeyBlocks(const Solution& s);
// The truth table of a function, for a document (Detail::Full): for up to 4 variables one
// row of values under the set numbers and their words; for more, rows by x1 … x(n−4) and
// columns by the last four variables. A one is bold, a don't-care «–».
Block TruthTableBlock(const Function& f);
// The exercise as a course writes it: "f(x1, x2, x3) = Σ(1, 3, 5), d(2, 7)", in the ¬ notation
// of a formula (a writer puts the indices below where it can).
std::string CourseNotation(const Function& f);
// The command that makes the same sheet: "zvl --exercises 10 --vars 4 … --seed 7".
std::string SheetCommand(const ExerciseOptions& o);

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
