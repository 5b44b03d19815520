// A learner's answer to "find the minimal DNF (CNF)": read from the usual notations and
// checked against the function, with the first thing that is wrong, its evidence in Russian
// and the terms at fault. Plain C++, no Qt.
#pragma once

#include "Characters.h"
#include "Method.h"
#include "Report.h"

#include <cstddef>
#include <string>
#include <vector>

namespace method {

// Read by the one reader of formulas (Reader.h): the same text means the same as in a formula.
// Notations read:
//   literals   x1 … x8, X1, Cyrillic х1; the index also as a subscript digit (x₁); or letters
//              a … h, A … H, x, y, z, w (a = x1, …), one kind in an answer;
//   negation   ¬x1, !x1, ~x1, -x1 (any dash), x1', x1’, x1′, and an overline over the letter or
//              over the index (x̄1, x1̄: U+0305, also the macron U+0304);
//   and        juxtaposition (x1x2, x1 x2, ab), ·, ⋅, ∙, *, &, &&, ∧;
//   or         ∨, +, |, ||, and v or V between blanks;
//   a CNF      a product of parenthesised disjunctions, (x1 ∨ ¬x2)(x3 ∨ x4), · between
//              allowed; a single literal among the factors is a clause of its own;
//   constants  0 and 1, as the whole answer.
// A product of parenthesised disjunctions is a CNF; anything else a DNF (parentheses around a
// conjunction of a DNF are allowed). A literal twice in one term, or with its negation, is an
// error of writing: the term then is not a term of the method; so is another operation (→, ⊕, …)
// or a negation over parentheses, which a formula has and a DNF or CNF does not.
struct AnswerReading {
    bool ok = false;
    Side side = Side::Dnf;
    // Dnf: the conjunctions (mask 0 is the constant 1; no terms is the constant 0).
    // Cnf: for each disjunction the cube of sets where it is 0 (the clause (x1 ∨ ¬x2) is the
    // cube ¬x1·x2).
    std::vector<Term> terms;
    // Where each term is written: [begin, end) in characters (code points) from 0.
    std::vector<std::pair<size_t, size_t>> spans;
    bool constant = false;  // the answer is 0 or 1

    // On an error: the 1-based character position and a sentence in Russian that says it and
    // what was expected ("позиция 4: ожидается литерал, например x1").
    size_t errorPosition = 0;
    std::string message;
    // The same error as every reader reports it: 0-based position and length in code points,
    // the sentence without the position.
    TextError error;
    // When ok and the variables are named by letters: how they map, "a = x1, b = x2, c = x3".
    std::string names;
};

AnswerReading ReadAnswer(const std::string& utf8, int vars);

enum class VerdictKind {
    ReadError,     // ОШИБКА ЗАПИСИ
    NotImplicant,  // НЕ ИМПЛИКАНТА / НЕ ИМПЛИЦЕНТА: a term is 1 (a clause 0) on a set outside the function's
    NotEqual,      // НЕ РАВНА: a set of the function the answer misses
    NotPrime,      // НЕ ПРОСТАЯ: a literal can be removed from a term
    Redundant,     // ЛИШНЯЯ: a term can be dropped
    NotMinimal,    // НЕ МИНИМАЛЬНАЯ: a dead-end form with more literals than the minimum
    Unproven,      // НЕ ДОКАЗАНО: a dead-end form as short as the best found, whose minimum is not proven
    Correct,       // ВЕРНО
};

struct Verdict {
    VerdictKind kind = VerdictKind::ReadError;
    Side side = Side::Dnf;
    // The evidence, in plain Russian, without the word: as pieces (its terms as terms, for each
    // medium to write in its notation) and as plain text in the ¬ notation.
    Line evidenceLine;
    std::string evidence;
    // The answer's terms at fault (indices into AnswerReading::terms, ascending): the terms
    // that are not implicants, not prime, or redundant, whatever the kind.
    std::vector<int> faulty;
    // Only ReadError: the reading's position.
    size_t errorPosition = 0;

    // Correct, Unproven and NotMinimal: the answer's literals; the index in the dead-end list
    // (0-based, -2 past the listed ones) and the minimum (Unproven: the best found).
    int literals = 0;
    int deadEnd = -1;
    int minimumLiterals = 0;
    // NotImplicant and NotEqual: the set that shows it (the first faulty term's smallest).
    uint32_t set = 0;
    // Redundant: a largest set of the answer's terms whose removal keeps the function (repeated
    // terms among them), ascending; `togetherLargest` false when the search for it ran out of
    // time, and the set is then only one found. `reduced`: the answer is the reduced form (every
    // prime, each once).
    std::vector<int> droppableTogether;
    bool togetherLargest = true;
    bool reduced = false;
};

// Checks in this order and names every fault at once, the verdict's kind the first that
// applies: a term that is not an implicant (a clause that is not an implicate), the target
// sets the answer misses, a term that is not prime, a redundant term among the implicants (a
// repeated one is redundant; when several are, which of them can be dropped together, and
// whether the answer is the reduced form); the evidence says each kind found, in this order
// (every set covered wrongly and every set missed among it), and `faulty` holds every term at
// fault. With none of them: a dead-end form with more
// literals than the minimum (or than the best found, when the minimum is not proven); else the
// answer is minimal, or, when the minimum is not proven, a dead-end form not known to be
// minimal. Don't-care sets never count against an
// answer. The checks run over all 2^n sets; the solution gives the minimum and the dead-end
// form's number.
Verdict CheckAnswer(const Solution& s, const AnswerReading& answer);
Verdict CheckAnswer(const Solution& s, const std::string& utf8);

// The fixed word of a verdict: НЕ ИМПЛИКАНТА (НЕ ИМПЛИЦЕНТА for a CNF), НЕ РАВНА, НЕ ПРОСТАЯ,
// ЛИШНЯЯ, НЕ МИНИМАЛЬНАЯ, НЕ ДОКАЗАНО, ВЕРНО, ОШИБКА ЗАПИСИ.
std::string VerdictWord(VerdictKind kind, Side side);
// "<word>: <evidence>", one line.
std::string VerdictLine(const Verdict& v);
// A heading for a reader: "Ответ верный", "Лишняя конъюнкция", …
std::string VerdictTitle(const Verdict& v);

// Where a form of `side` with these terms (a DNF's conjunctions, a CNF's clauses as cubes of
// zeros) is wrong about `f`: `uncovered` the sets of the side's value it does not cover (a 1
// no conjunction covers, a 0 no clause is 0 on), `covered` the sets of the other value it
// covers; don't-cares never count. Ascending.
struct WrongCells {
    std::vector<uint32_t> uncovered, covered;
    bool Empty() const { return uncovered.empty() && covered.empty(); }
};
WrongCells FindWrongCells(const Function& f, Side side, const std::vector<Term>& terms);

// The check of an answer as a document: the function, the answer as written and as read, the
// verdict, and for 2–6 variables the map with the answer's groups (picture "check"), the terms
// at fault marked among them, and the cells where it is wrong.
std::vector<Block> CheckBlocks(const Function& f, const std::string& answer, const AnswerReading& reading,
                               const Verdict& v);

}  // namespace method
