// Groups a learner draws on the Karnaugh map (2 to 6 variables), as the sets of the cells a
// loop takes: whether the cells make a group of the map, its term, and what is wrong with each
// loop and with the loops together as an answer. A DNF's loops are of ones, a CNF's of zeros
// (a CNF loop's term is the cube of its zeros, as AnswerReading holds a clause). Plain C++.
//
// A group of the map is a rectangle of one sub-map, its sides going on across the edges
// (the map is a torus), of 1, 2 or 4 rows and 1, 2 or 4 columns; for 5 and 6 variables the same
// rectangle on 1, 2 or 4 sub-maps that neighbour (side by side or above each other: sub-maps
// across a corner of the arrangement differ in two variables). Those are exactly the cells of
// a term.
#pragma once

#include "Answer.h"
#include "Karnaugh.h"
#include "Method.h"
#include "Report.h"

#include <cstdint>
#include <string>
#include <vector>

namespace method {

// Why cells are not a group, in the order they are looked at.
enum class LoopFault {
    None,
    Empty,          // no cell
    SubMapsApart,   // on sub-maps that do not neighbour (or on three of four)
    NotSamePlace,   // not the same cells on each of its sub-maps
    NotRectangle,   // not a rectangle of the sub-map, even across its edges
    NotPowerOfTwo,  // a rectangle of 3 rows or 3 columns
};

struct LoopShape {
    LoopFault fault = LoopFault::Empty;
    Term term;                    // when the cells are a group
    std::vector<uint32_t> sets;   // the loop's cells, ascending, distinct
    // The reason in words, without a word in front: "6 клеток: в группе их 1, 2, 4, 8, …".
    Line reason;
    std::string reasonText;

    bool Legal() const { return fault == LoopFault::None; }
};

// The cells (set numbers, in any order, repeats allowed) of a map of `layout`.
LoopShape ShapeOfLoop(const KarnaughLayout& layout, const std::vector<uint32_t>& sets);

// One loop among the learner's.
struct LoopJudgement {
    Term term;
    // The cells of the other value it takes (a DNF loop's zeros, a CNF loop's ones).
    std::vector<uint32_t> wrongSets;
    // When it takes none: the largest groups holding it that take none either (the side's
    // prime implicants or implicates that contain it), fewest literals first; empty when it
    // cannot be enlarged.
    std::vector<Term> enlargements;
    // Each of its cells of the side's value lies in another loop (a loop of don't-cares only
    // is redundant too); `coveredBy` those other loops (indices), ascending.
    bool redundant = false;
    std::vector<int> coveredBy;

    bool Right() const { return wrongSets.empty() && enlargements.empty() && !redundant; }
};

struct LoopsCheck {
    Side side = Side::Dnf;
    std::vector<LoopJudgement> loops;
    // The loops together as a learner's answer, checked as «Проверка» checks one.
    AnswerReading reading;
    Verdict verdict;
    WrongCells wrong;  // where the answer is wrong about the function
};

// Judges the loops (terms of `side`: cubes of ones for a DNF, of zeros for a CNF) of the
// function of `s` (2 to 6 variables).
LoopsCheck JudgeLoops(const Solution& s, Side side, const std::vector<Term>& loops);

// The words about one loop: "Группа 2 (¬x1·x3): берёт нуль — набор 4; …", or that it is right.
Line LoopLine(int vars, Side side, int index, const LoopJudgement& j);
// The check of the loops as report blocks: a heading, a line per loop, the verdict of the
// whole, and the cells where it is wrong.
std::vector<Block> LoopsBlocks(const Function& f, const LoopsCheck& check);
// The loops as a form in the ¬ notation ("¬x1·x3 ∨ x2", "(x1 ∨ x2)·(¬x3)"), which the answer
// reader takes back as the same terms; "1" (a CNF: "0") when a loop takes the whole map.
std::string LoopsAnswerText(int vars, Side side, const std::vector<Term>& loops);

}  // namespace method
