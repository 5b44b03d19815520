// The report of a solution: what the solution says, as a document in plain C++ — sections
// with headings, paragraphs, tables, formulas kept as terms (not as text), Karnaugh maps as
// data, set lists as numbers. Built once from a Solution; the writers in writers/ turn it into
// plain text, HTML (the window's tabs, the saved page) and PDF, each in its own notation.
//
// Two levels of detail live in one report: the compact listing of the plain text (a line a
// term, aligned columns, counts in the headings) and the full document with its explanations
// (the window and the saved files). A block says which of them it belongs to; most formulas,
// lists and the Petrick steps belong to both.
#pragma once

#include "Circuit.h"
#include "Formula.h"
#include "Method.h"
#include "Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace method {

// How a piece of text looks where the medium can show it (plain text shows none of this).
enum class Look {
    Plain,
    Bold,
    Note,      // an explanation, in grey
    Minimum,   // the minimal form, bold green
    Answer,    // a form of the summary, green
    Bad,       // a term that should not be there
    Core,      // the core, on its highlight
    NoBreak,   // kept on one line
    Word,      // a set's binary word under its number, small
};

// A piece of a line.
struct Span {
    enum class Kind {
        Text,        // text; U+00A0 is a space no line breaks at, U+200B a place a line may break
        Break,       // a line break inside a cell
        Term,        // one term of `side`
        Form,        // terms joined as a form of `side` ("0"/"1" when there are none)
        Sets,        // set numbers, ", " between them
        Word,        // a term in {0, 1, –} notation
        Prime,       // the name of prime `primes[0]`: P1
        PrimeRef,    // P1 with its term in parentheses
        PrimeDef,    // P1 = its term, on one line
        Product,     // primes joined by ·
        Sum,         // primes joined by ∨, in parentheses when more than one
        Formula,     // a formula or subformula in `text`, in the ¬ notation FormulaText writes
    };
    Kind kind = Kind::Text;
    Look look = Look::Plain;
    std::string text;
    std::vector<Term> terms;
    std::vector<uint32_t> sets;
    std::vector<int> primes;
    int vars = 0;
    Side side = Side::Dnf;
};
using Line = std::vector<Span>;

// Pieces of a line, for every maker of report blocks (the solution, the check, the sheet).
Span TextSpan(std::string text, Look look = Look::Plain);
Span TermSpan(const Term& t, int vars, Side side, Look look = Look::Plain);
// The form of the primes `which` of `side`.
Span FormSpan(const SideSolution& side, const std::vector<int>& which, Look look = Look::Plain);

// Which medium a block is for: both, the compact plain listing, or the full document.
enum class Detail { Both, Compact, Full };

struct Cell {
    enum class Align { Left, Right, Center };
    Line line;
    Align align = Align::Left;
    Look look = Look::Plain;   // Core: the cell on the core's colour; Word: in a fixed-width font
    bool marked = false;       // a mark of a column the core needs, on its highlight
};

// How plain text sets a column: padded to `width` (or to its widest cell when `fit`), after
// the `gap`; the last column, left-aligned, is not padded.
struct PlainColumn {
    size_t width = 0;
    bool fit = false;
    bool right = false;
    std::string gap;
};

struct Table {
    std::vector<Cell> header;   // a plain table writes it only when it is not empty
    std::vector<std::vector<Cell>> rows;
    std::vector<PlainColumn> plain;
    size_t indent = 0;          // plain text
    // A document's table wider than its page is cut into tables of the columns after the first
    // `kept`, each with the first `kept` in front and only the rows that have something in its
    // columns (0: never cut).
    size_t kept = 0;
    // A summary shows only the first of those tables and says what it left out (0: all).
    size_t partsShown = 0;
};

// A Karnaugh map of a side with the groups of a form, as data.
struct Map {
    Function function;
    Side side = Side::Dnf;
    std::vector<Term> groups;
    std::vector<int> faulty;   // the groups at fault (a checked answer's terms), ascending
    std::string pictureId;     // the document's picture of it: "dnf", "cnf", "check"
    std::string title;         // the picture's title for readers: «Карта Карно: минимальная ДНФ»
    std::vector<int> styles = {};  // each group's colour and dash (KarnaughGroupColour); empty: by order
};

struct Block {
    enum class Kind { Heading, Paragraph, Table, Map };

    Kind kind = Kind::Paragraph;
    Detail detail = Detail::Both;
    int level = 2;             // Heading: 1–3
    bool newPage = false;      // Heading: starts a page in print
    Look look = Look::Plain;   // Paragraph: Note or Minimum
    int spacing = -1;          // Paragraph: the space under a one-line item in px, -1 for the usual
    size_t indent = 0;         // Paragraph: plain text
    Line line;
    Table table;
    Map map;
    // Said only in the window (the main window's boxes, what the window does): a saved or
    // printed document leaves it out.
    bool windowOnly = false;
    bool paperOnly = false;    // what a saved or printed document says instead
};

// Pieces and blocks, for every maker of report blocks (the solution, the system, the
// properties).
Span SetsSpan(std::vector<uint32_t> sets);
Span WordSpan(const Term& t, int vars, Look look = Look::Plain);
Span FormSpan(std::vector<Term> terms, int vars, Side side, Look look = Look::Plain);
Block HeadingBlock(std::string title, int level, Detail detail, bool newPage = false);
Block ParaBlock(Line line, Detail detail = Detail::Both, Look look = Look::Plain, size_t indent = 0);
Block TableBlock(Table table, Detail detail = Detail::Both);
Cell CellOf(Line line, Cell::Align align = Cell::Align::Left, Look look = Look::Plain);
Cell CellOf(std::string text, Cell::Align align = Cell::Align::Left);
// Lines put together: a line and another, a line and words; items with `sep` between them
// (appended in place: a long step or answer has a piece for each of its terms).
Line operator+(Line a, const Line& b);
Line operator+(Line a, std::string words);
Line JoinLines(const std::vector<Line>& items, const std::string& sep);

// The parts of one side, in the order they are read; the window shows each but the map in a
// tab of its own (the map has a tab that draws it).
enum class Part { Function, Gluing, Map, Chart, Petrick, Forms, Count };

// A part's title, as the window's tab shows it: «Исходная СДНФ», «Склеивание» …
std::string PartTitle(Part part, Side side);

struct ReportPart {
    Part part = Part::Function;
    std::string title;         // the tab's title: «Исходная СДНФ», «Склеивание» …
    std::vector<Block> blocks;
};

struct ReportSide {
    Side side = Side::Dnf;
    std::vector<Block> opening;        // the side's own heading
    std::vector<ReportPart> parts;     // one per Part, in Part's order
};

struct Report {
    std::string title;                 // «Ход решения»
    Line summary;                      // the minimal DNF and CNF with their costs
    std::vector<Block> opening;        // before the sides
    ReportSide sides[2];               // DNF, CNF
    // When the function was given as a formula, its truth table, the first step, after the
    // opening: in full (the window's first tab and the plain text) and as the saved documents
    // hold it (for 7–8 variables the first rows, saying how many are left out). Else empty.
    std::vector<Block> truthTable, truthTableDocument;
    // The circuits the documents close with (their steps through CircuitSteps, their pictures
    // drawn by writers/CircuitSvg): the minimal DNF in И-НЕ, the minimal CNF in ИЛИ-НЕ.
    struct CircuitFigure {
        Circuit circuit;
        std::string heading;
    };
    std::vector<CircuitFigure> circuits;
    // After the sides: the function's properties (its polynomial, Post's classes, the dual).
    std::vector<Block> properties;

    const ReportSide& SideOf(Side side) const { return sides[side == Side::Dnf ? 0 : 1]; }
    const ReportPart& PartOf(Side side, Part part) const { return SideOf(side).parts[size_t(part)]; }
};

// How much of a large function's solution a report holds: every step in full, or, for the
// window and a printed document, what a person reads, with long lists cut and what was left
// out said (functions of up to 6 variables are always given in full).
enum class Extent { Full, Summary };

// The report of `s`; `boxes` only when the function is the main window's (its DNF boxes);
// `formula` only when the function was given by it (then the report opens with its truth table).
Report MakeReport(const Solution& s, const Boxes* boxes = nullptr, const Formula* formula = nullptr,
                  Extent extent = Extent::Full);

// Rows of a truth table the saved documents show; a longer table (7–8 variables) is cut there.
constexpr size_t DocumentTruthRows = 32;

// What a summarised report of a function of SummaryVars or more variables keeps of a long list
// in its document blocks (the plain listing keeps everything): the rows of a table and the
// terms of a gluing step, the sums and the expansion steps of Petrick's method with the
// products of a step, and the dead-end forms and the main window's boxes; of the implicant
// chart the columns its first page width holds (Table::partsShown). Each cut says what it left
// out and where it is whole.
constexpr int SummaryVars = 7;
constexpr size_t SummaryRows = 20;
constexpr size_t SummarySteps = 6;
constexpr size_t SummaryProducts = 12;
constexpr size_t SummaryForms = 10;
// The end of every cut's note: where the whole list is, said for a reader of the window and of
// paper alike.
constexpr const char* SummaryWhereWhole = "; полный список: сохраните полный документ.";
// A list is cut only when the cut leaves out at least this many items; else it is shown whole.
constexpr size_t SummaryLeastCut = 10;
// How many of `total` items a summary shows when it keeps at most `most`: all of them when the
// cut would leave out fewer than SummaryLeastCut.
constexpr size_t SummaryShown(size_t total, size_t most)
{
    return total >= most + SummaryLeastCut ? most : total;
}

}  // namespace method
