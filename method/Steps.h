// A learner's own steps of the method checked one by one: the terms of a gluing step, the
// prime implicants, the core and the answer, for the DNF (over the ones and don't-cares) or
// the CNF (over the zeros and don't-cares). Each step's verdict names every fault it has; the
// verdicts are report blocks (Report.h), which the window and the command line both write.
// Plain C++, no Qt.
//
// The steps as a course writes them, one a line (the window's text and `zvl --check-steps`):
//   ДНФ | КНФ                 optional, first; ДНФ when absent
//   шаг K: T, T, …            the terms obtained at gluing step K (K = 1, 2, …)
//   простые: T, …             the prime implicants (implicates)
//   ядро: T, …                the core
//   ответ: FORM               the minimal form, in any notation an answer takes
// T is a cube (0, 1, – or -, a character a variable, x1 first) or a term in an answer's
// notation (Reader.h: ReadTermList). Blank lines and # comments are skipped; any of the lines,
// in any order, each at most once.
#pragma once

#include "Answer.h"
#include "Characters.h"
#include "Method.h"
#include "Reader.h"
#include "Report.h"

#include <cstddef>
#include <string>
#include <vector>

namespace method {

enum class StepKind { Gluing, Primes, Core, Answer };

// One line of steps as read.
struct StepEntry {
    StepKind kind = StepKind::Gluing;
    int step = 0;          // Gluing: K
    std::string label;     // as written before the colon: «шаг 2», «Простые»
    size_t line = 0;       // 1-based
    TermList terms;        // Gluing, Primes, Core
    AnswerReading answer;  // Answer
    std::string text;      // Answer: the form as written
    size_t textFrom = 0;   // Answer: where it starts in the line, in code points (its spans count from there)
};

struct StepSheet {
    bool ok = false;
    Side side = Side::Dnf;
    std::vector<StepEntry> steps;  // in the order written
    // When not ok: the 1-based line, the error in it (position and length in code points of
    // the line), and the sentence «строка 3, позиция 8: …».
    size_t errorLine = 0;
    TextError error;
    std::string message;
};

// Reads the steps of a function of `vars` variables from a text of lines (UTF-8, a byte order
// mark and \r\n line ends allowed).
StepSheet ReadSteps(const std::string& utf8, int vars);

// The verdict on one step: every fault in words (none: the step is right), the learner's
// terms at fault (indices), and the terms the step lacks (named only when asked).
struct StepCheck {
    StepKind kind = StepKind::Gluing;
    Side side = Side::Dnf;
    int step = 0;
    int vars = 0;
    std::string label;
    std::vector<Line> faults;
    std::vector<int> faulty;      // ascending
    std::vector<Term> missing;    // Gluing, Primes: the terms not given; Core: the essential ones not given
    Verdict verdict;              // Answer: the answer's check

    bool Right() const { return faults.empty(); }
};

// Gluing step `step` (≥ 1): the terms with vars − step literals that gluing the side's sets
// gives (every cube of that size inside the ones — zeros for a CNF — and don't-cares). Each
// term of another size, each one gluing does not give (a set of the other value in it), each
// repeated one is a fault, and so are the missing ones (counted).
StepCheck CheckGluingStep(const Solution& s, Side side, int step, const TermList& terms);
// The prime implicants (implicates): each term that is not an implicant, not prime (which
// literal can go) or repeated, and how many primes that cover a set of the side are missing.
// A prime covering only don't-cares may be listed or not.
StepCheck CheckPrimes(const Solution& s, Side side, const TermList& terms);
// The core: each term that is no prime (as above) or a prime that is not essential (a set it
// covers that another prime covers too), each repeated one, and each essential prime missing
// (the set only it covers).
StepCheck CheckCore(const Solution& s, Side side, const TermList& terms);
// The answer: CheckAnswer's verdict (every fault at once); right when it is a minimal form (or
// one the minimum of which is not proven) of `side`.
StepCheck CheckAnswerStep(const Solution& s, Side side, const AnswerReading& answer);

// Every step of the sheet, in its order.
std::vector<StepCheck> CheckSteps(const Solution& s, const StepSheet& sheet);

// The verdicts as report blocks: a paragraph a step, «<label>: ВЕРНО» or «<label>: ОШИБКА: »
// and its faults joined by «; »; with `showMissing`, after a step that lacks terms a
// paragraph naming them; at the end «Итого: верно a из b».
std::vector<Block> StepBlocks(const std::vector<StepCheck>& checks, bool showMissing);
// «Итого: верно a из b».
std::string StepsTotal(const std::vector<StepCheck>& checks);

}  // namespace method
