// The report of a solution and its plain-text writer: the text it writes for a few functions
// is the text the solution had before it was written from a report (files in solutions/; the
// section «Свойства функции» at their end came later),
// and every formula the text shows reads back, through the answer reader, as the function
// its terms stand for.
#include "Boxes.h"
#include "Answer.h"
#include "Characters.h"
#include "FunctionText.h"
#include "Method.h"
#include "Report.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace method;

namespace {

std::string Expected(const std::string& name)
{
    std::ifstream in(std::string(ZVL_SOLUTIONS_DIR) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of a form of `side` on `set`: a DNF is 1 where a conjunction covers the set, a
// CNF 0 where a clause's cube holds it.
bool FormValue(const std::vector<Term>& terms, Side side, uint32_t set)
{
    for (const Term& t : terms)
        if ((set & t.mask) == (t.value & t.mask))
            return side == Side::Dnf;
    return side == Side::Cnf;
}

template <class Visit>
void EachSpan(const std::vector<Block>& blocks, Visit visit)
{
    for (const Block& b : blocks) {
        for (const Span& s : b.line)
            visit(s);
        for (const auto& row : b.table.rows)
            for (const Cell& c : row)
                for (const Span& s : c.line)
                    visit(s);
    }
}

}  // namespace

TEST(Report, PlainTextAsBefore)
{
    const struct {
        const char* function;
        const char* file;
    } cases[] = {
        {"3: 0, 1, 2, 5-7", "s1.txt"},                                         // cyclic: Petrick
        {"4: 1, 3, 5; d: 7, 9", "s2.txt"},                                     // don't-cares
        {"2: 0-3", "s3.txt"},                                                  // the constant 1
        {"3: ", "s4.txt"},                                                     // the constant 0
        {"5: 0,2,3,7,8,10,11,15,16,18,19,23,29,31; d: 4,12,20,28", "s5.txt"},  // 5 variables
    };
    for (const auto& c : cases) {
        const FunctionReading read = ReadFunctionText(c.function);
        ASSERT_TRUE(read.ok) << c.function;
        const std::string expected = Expected(c.file);
        ASSERT_FALSE(expected.empty()) << c.file;
        EXPECT_EQ(writers::SolutionText(Solve(read.function)), expected) << c.function;
    }
}

TEST(Report, EveryFormReadsBackAsItsTerms)
{
    // Functions of 3 variables with don't-cares: every ninth of the 3^8.
    for (int code = 0; code < 6561; code += 9) {
        Function f;
        f.vars = 3;
        for (uint32_t v = 0, c = uint32_t(code); v < 8; ++v, c /= 3) {
            if (c % 3 == 1)
                f.ones.push_back(v);
            if (c % 3 == 2)
                f.dontCares.push_back(v);
        }
        const Report r = MakeReport(Solve(f));
        int forms = 0;
        for (const ReportSide& side : r.sides)
            for (const ReportPart& part : side.parts)
                EachSpan(part.blocks, [&](const Span& s) {
                    if (s.kind != Span::Kind::Form && s.kind != Span::Kind::Term)
                        return;
                    ++forms;
                    const std::string text = writers::SpanText(s);
                    const AnswerReading read = ReadAnswer(text, f.vars);
                    ASSERT_TRUE(read.ok) << text << ": " << read.message;
                    for (uint32_t set = 0; set < 8; ++set)
                        ASSERT_EQ(FormValue(read.terms, read.side, set), FormValue(s.terms, s.side, set))
                            << text << " on " << set << ", function " << FunctionText(f);
                });
        ASSERT_GT(forms, 0);
    }
}

namespace {

const Table& TruthTableOf(const std::vector<Block>& blocks)
{
    for (const Block& b : blocks)
        if (b.kind == Block::Kind::Table)
            return b.table;
    static const Table none;
    return none;
}

std::vector<std::string> TextsOf(const std::vector<Cell>& cells)
{
    std::vector<std::string> texts;
    for (const Cell& c : cells)
        texts.push_back(writers::LineText(c.line));
    return texts;
}

Report FormulaReport(const std::string& text)
{
    const FormulaReading read = ReadFormula(text);
    EXPECT_TRUE(read.ok) << text << ": " << read.message;
    return MakeReport(Solve(read.function), nullptr, &read.formula);
}

}  // namespace

// A textbook formula's truth table: a column per subformula, innermost first, each checked
// against the formula evaluated here by hand; the ones and zeros under it are the function's.
TEST(Report, TruthTableOfAFormula)
{
    const Report r = FormulaReport("(x1 → x2) ⊕ ¬x3·x4");
    const Table& t = TruthTableOf(r.truthTable);
    ASSERT_EQ(TextsOf(t.header),
              (std::vector<std::string>{"№", "x1", "x2", "x3", "x4", "x1 → x2", "¬x3", "¬x3 · x4", "f"}));
    ASSERT_EQ(t.rows.size(), 16u);
    std::vector<uint32_t> ones, zeros;
    for (uint32_t s = 0; s < 16; ++s) {
        const bool x1 = s & 8, x2 = s & 4, x3 = s & 2, x4 = s & 1;
        const bool imp = !x1 || x2, not3 = !x3, conj = not3 && x4, f = imp != conj;
        const std::vector<std::string> expected{std::to_string(s), x1 ? "1" : "0", x2 ? "1" : "0", x3 ? "1" : "0",
                                                x4 ? "1" : "0",    imp ? "1" : "0", not3 ? "1" : "0",
                                                conj ? "1" : "0",  f ? "1" : "0"};
        EXPECT_EQ(TextsOf(t.rows[s]), expected) << "set " << s;
        (f ? ones : zeros).push_back(s);
    }
    const std::string text = writers::ReportText(r);
    EXPECT_NE(text.find("Таблица истинности:\n"), std::string::npos);
    EXPECT_NE(text.find("f = (x1 → x2) ⊕ (¬x3 · x4)\n"), std::string::npos);
    EXPECT_NE(text.find("f = 1 на наборах " + SetList(ones) + ": по ним строится СДНФ.\n"), std::string::npos);
    EXPECT_NE(text.find("f = 0 на наборах " + SetList(zeros) + ": по ним строится СКНФ.\n"), std::string::npos);
    // The table comes first, before the solution's own steps; the rows are aligned columns.
    EXPECT_LT(text.find("Таблица истинности:"), text.find("Исходная СДНФ"));
    EXPECT_NE(text.find("\n 5  0   1   0   1   1        1    1         0\n"), std::string::npos) << text;
    // The documents hold the same table for so few rows.
    EXPECT_EQ(TextsOf(TruthTableOf(r.truthTableDocument).header), TextsOf(t.header));
    EXPECT_EQ(TruthTableOf(r.truthTableDocument).rows.size(), 16u);
}

TEST(Report, TruthTableColumnsAreTheDistinctSubformulas)
{
    const struct {
        const char* formula;
        std::vector<std::string> columns;  // after the variables
    } cases[] = {
        {"¬x1·x2 ∨ ¬x1·x3", {"¬x1", "¬x1 · x2", "¬x1 · x3", "f"}},  // ¬x1 once
        {"x1 ∨ x2", {"f"}},
        {"x2", {"f"}},                                           // a variable alone, of 2
        {"(x1 ↑ x2) → (x1 ↓ x2)", {"x1 ↑ x2", "x1 ↓ x2", "f"}},
        {"1 ⊕ x1x2", {"x1 · x2", "f"}},
    };
    for (const auto& c : cases) {
        const Report r = FormulaReport(c.formula);
        std::vector<std::string> header = TextsOf(TruthTableOf(r.truthTable).header);
        const size_t before = 1 + size_t(ReadFormula(c.formula).formula.vars);  // №, x1 … xn
        ASSERT_GT(header.size(), before) << c.formula;
        header.erase(header.begin(), header.begin() + long(before));
        EXPECT_EQ(header, c.columns) << c.formula;
    }
    // Set numbers give no truth table.
    EXPECT_TRUE(MakeReport(Solve(ReadFunctionText("3: 1, 2").function)).truthTable.empty());
}

// 7 and 8 variables: the text holds every row; the documents the first rows and say how many
// are left out.
TEST(Report, LongTruthTableIsCutInDocumentsOnly)
{
    for (const char* formula : {"x1x2 ⊕ x3 ⊕ x4x5 ∨ x6 → x7", "(x1 ∨ x8) ⊕ x4"}) {
        const Report r = FormulaReport(formula);
        const size_t sets = TruthTableOf(r.truthTable).rows.size();
        EXPECT_EQ(sets, std::string(formula).find("x8") != std::string::npos ? 256u : 128u) << formula;
        EXPECT_EQ(TruthTableOf(r.truthTableDocument).rows.size(), DocumentTruthRows);
        bool said = false;
        for (const Block& b : r.truthTableDocument)
            said |= writers::LineText(b.line).find("здесь опущено строк: " + std::to_string(sets - DocumentTruthRows) +
                                                  " из " + std::to_string(sets) + ".") != std::string::npos;
        EXPECT_TRUE(said) << formula;
        const std::string text = writers::ReportText(r);
        std::string last = std::to_string(sets - 1);  // the last row's number, at a line's start
        last.insert(0, 1, '\n');
        EXPECT_NE(text.find(last + "  "), std::string::npos) << formula;
    }
}

namespace {

// Every block of `r` in the order the report is read: the opening, the truth table (the
// window's, with `whole`; the documents' always), each side's opening and parts.
template <class F>
void ForEachBlock(const Report& r, bool whole, F f)
{
    auto add = [&f](const std::vector<Block>& blocks) {
        for (const Block& b : blocks)
            f(b);
    };
    add(r.opening);
    if (whole)
        add(r.truthTable);
    add(r.truthTableDocument);
    for (const ReportSide& side : r.sides) {
        add(side.opening);
        for (const ReportPart& part : side.parts)
            add(part.blocks);
    }
}

// The blocks a document shows (all but the plain listing's), in the document's order.
std::vector<const Block*> DocumentBlocks(const Report& r)
{
    std::vector<const Block*> out;
    ForEachBlock(r, false, [&out](const Block& b) {
        if (b.detail != Detail::Compact)
            out.push_back(&b);
    });
    return out;
}

// A block as text: what it says, its table's cells row by row, and how it is set.
std::string BlockText(const Block& b)
{
    std::string s = std::to_string(int(b.kind)) + "|" + std::to_string(int(b.detail)) + "|" +
                    std::to_string(int(b.look)) + "|" + std::to_string(b.level) + "|" + writers::LineText(b.line);
    for (const std::string& h : TextsOf(b.table.header))
        s += "|" + h;
    for (const auto& row : b.table.rows)
        for (const std::string& c : TextsOf(row))
            s += "|" + c;
    return s + "|" + std::to_string(b.table.kept) + "|" + std::to_string(b.table.partsShown);
}

std::vector<std::string> AllBlocks(const Report& r)
{
    std::vector<std::string> out;
    ForEachBlock(r, true, [&out](const Block& b) { out.push_back(BlockText(b)); });
    return out;
}

Function RandomOf(int vars, uint32_t seed)
{
    Function f;
    f.vars = vars;
    uint32_t x = seed * 2654435761u + 1;
    for (uint32_t set = 0; set < (1u << vars); ++set) {
        x = x * 1664525u + 1013904223u;
        const uint32_t r = (x >> 24) % 8;
        if (r < 4)
            f.ones.push_back(set);
        else if (r == 4)
            f.dontCares.push_back(set);
    }
    return f;
}

}  // namespace

// Up to 6 variables a summary is the full report, block for block.
TEST(Report, SummaryOfASmallFunctionIsWhole)
{
    std::vector<Function> functions;
    for (const char* text : {"3: 0, 1, 2, 5-7", "4: 1, 3, 5; d: 7, 9", "2: 0-3", "3: ",
                             "5: 0,2,3,7,8,10,11,15,16,18,19,23,29,31; d: 4,12,20,28",
                             "6: 0,1,2,5,7,8,9,13,15,16,18,21,23,24,29,31,32,33,37,40,41,45,48,50,53,56,61,63; "
                             "d: 3,11,19,27,35,43,51,59"})
        functions.push_back(ReadFunctionText(text).function);
    for (int vars = 4; vars <= 6; ++vars)
        for (uint32_t seed = 1; seed <= 4; ++seed)
            functions.push_back(RandomOf(vars, seed));
    for (const Function& f : functions) {
        const Solution s = Solve(f);
        EXPECT_EQ(AllBlocks(MakeReport(s, nullptr, nullptr, Extent::Summary)), AllBlocks(MakeReport(s)))
            << FunctionText(f);
    }
}

// 7 and 8 variables: the summary's document keeps every heading, the minimal forms, the core
// and the counts, cuts the long lists, each with a note that says how much it shows and where
// the rest is; the plain text is the full report's.
TEST(Report, SummaryOfALargeFunctionCutsOnlyLongLists)
{
    const Function dense = ReadFunctionText(
        "8: 1, 2, 3, 5, 6, 8, 10, 16, 18, 20, 23, 24, 27, 31, 32, 34, 35, 36, 37, 39, 41, 42, 43, 44, 45, 46, 47, 49, 51, "
        "52, 54, 55, 57, 58, 59, 60, 61, 67, 69, 71, 72, 74, 75, 76, 78, 80, 81, 82, 83, 84, 86, 87, 89, 90, 92, 93, "
        "95, 98, 100, 101, 104, 107, 108, 109, 110, 113, 115, 120, 122, 124, 132, 137, 140, 141, 142, 144, 146, 147, "
        "150, 151, 156, 157, 158, 159, 164, 166, 167, 169, 170, 171, 174, 176, 179, 182, 187, 192, 197, 199, 200, 201, "
        "202, 203, 205, 207, 208, 210, 211, 212, 215, 222, 223, 224, 225, 227, 229, 230, 233, 236, 237, 238, 240, 241, "
        "242, 243, 244, 248, 249, 253").function;
    ASSERT_EQ(dense.ones.size(), 128u);
    for (const Function& f : {dense, RandomOf(7, 3)}) {
        const Solution s = Solve(f);
        const Report full = MakeReport(s), summary = MakeReport(s, nullptr, nullptr, Extent::Summary);
        EXPECT_EQ(writers::ReportText(summary), writers::ReportText(full));
        EXPECT_EQ(writers::LineText(summary.summary), writers::LineText(full.summary));
        // What is never cut: the headings, the minimal forms, the core and the counts.
        auto kept = [](const Report& r) {
            std::vector<std::string> out;
            for (const Block* b : DocumentBlocks(r)) {
                const std::string text = writers::LineText(b->line);
                // The count of dead-end forms, up to what each document says it shows of them.
                if (text.rfind("Тупиковых", 0) == 0)
                    out.push_back(text.substr(0, text.find(';')));
                else if (b->kind == Block::Kind::Heading || b->look == Look::Minimum || text.rfind("Ядро", 0) == 0 ||
                         text.find("литералов: ") != std::string::npos)
                    out.push_back(BlockText(*b));
            }
            return out;
        };
        const std::vector<std::string> whole = kept(full), shown = kept(summary);
        ASSERT_GT(whole.size(), 20u);
        // Every minimum and the core of each side, in the same order; of the dead-end forms the first.
        size_t at = 0;
        for (const std::string& b : shown) {
            while (at < whole.size() && whole[at] != b)
                ++at;
            ASSERT_LT(at, whole.size()) << "not in the full report, or out of order: " << b;
        }
        for (const Block* b : DocumentBlocks(full))
            if (b->kind == Block::Kind::Heading || b->look == Look::Minimum ||
                writers::LineText(b->line).rfind("Ядро", 0) == 0) {
                EXPECT_NE(std::find(shown.begin(), shown.end(), BlockText(*b)), shown.end()) << "cut: " << BlockText(*b);
            }
        // Each cut says what it shows of how many, and where the whole list is.
        size_t notes = 0, rows = 0, fullRows = 0;
        for (const Block* b : DocumentBlocks(summary)) {
            const std::string text = writers::LineText(b->line);
            rows += b->table.rows.size() + 1;
            if (text.find(SummaryWhereWhole) == std::string::npos)
                continue;
            ++notes;
            unsigned n = 0, m = 0;
            ASSERT_EQ(std::sscanf(text.c_str(), "Показаны первые %u из %u", &n, &m), 2) << text;
            EXPECT_LT(n, m) << text;
        }
        for (const Block* b : DocumentBlocks(full))
            fullRows += b->table.rows.size() + 1;
        EXPECT_GE(notes, 6u) << FunctionText(f);
        EXPECT_LT(rows * 3, fullRows) << FunctionText(f);
        size_t charts = 0;
        for (Side side : {Side::Dnf, Side::Cnf})
            for (const Block& b : summary.PartOf(side, Part::Chart).blocks)
                charts += b.kind == Block::Kind::Table && b.table.partsShown == 1;
        EXPECT_EQ(charts, 2u);
    }
}

// A summary's cut notes are written for a reader of paper: where the whole list is, with the
// noun in the form its count takes («из 21 строки», «из 128 строк»), and no cut leaves out fewer
// than SummaryLeastCut items. The notes of 7 and 8 variables, read back.
TEST(Report, CutNotesForPaperWithTheCountsNoun)
{
    // The noun after «из M»: after 1, 21, 31, … (not 11) the singular, else the plural.
    const std::map<std::string, std::string> plural{{"строки", "строк"}, {"терма", "термов"}, {"суммы", "сумм"},
                                                    {"шага", "шагов"},   {"формы", "форм"},   {"столбца", "столбцов"}};
    size_t notes = 0;
    std::set<std::string> nouns;
    for (const Function& f : {RandomOf(7, 3), RandomOf(7, 8), RandomOf(8, 2), RandomOf(8, 5)}) {
        const Report r = MakeReport(Solve(f), nullptr, nullptr, Extent::Summary);
        for (const Block* b : DocumentBlocks(r)) {
            const std::string text = writers::LineText(b->line);
            EXPECT_EQ(text.find("zvl"), std::string::npos) << text;
            EXPECT_EQ(text.find("Копировать"), std::string::npos) << text;
            if (text.find(SummaryWhereWhole) == std::string::npos)
                continue;
            ++notes;
            unsigned shown = 0, total = 0;
            char noun[64] = {};
            ASSERT_EQ(std::sscanf(text.c_str(), "Показаны первые %u из %u %63[^ ;(,]", &shown, &total, noun), 3) << text;
            EXPECT_GE(total - shown, SummaryLeastCut) << text;
            const bool one = total % 10 == 1 && total % 100 != 11;
            std::string word = noun;
            for (const auto& [singular, many] : plural)
                if (word == singular || word == many) {
                    EXPECT_EQ(word, one ? singular : many) << text;
                    nouns.insert(singular);
                }
            EXPECT_TRUE(nouns.count(word) || std::any_of(plural.begin(), plural.end(), [&](const auto& p) {
                            return p.second == word;
                        }))
                << "a noun the test does not know: " << text;
        }
    }
    EXPECT_GE(notes, 10u);
    EXPECT_GE(nouns.size(), 3u);
    EXPECT_EQ(SummaryShown(29, 20), 29u);  // 9 left out: shown whole
    EXPECT_EQ(SummaryShown(30, 20), 20u);
    EXPECT_EQ(SummaryShown(5, 20), 5u);
}

// What speaks of the main window (its section on the boxes, the box that holds a dead-end
// form, «not the main window's function») is the window's only; the document says each form
// without its box instead.
TEST(Report, MainWindowOnlyInTheWindow)
{
    const Function f = ReadFunctionText("4: 0, 1, 2, 3, 6, 8, 11, 12, 14, 15").function;
    const Solution s = Solve(f);
    const Boxes boxes = EveryDeadEndBox(s);
    for (const Report& r : {MakeReport(s, &boxes), MakeReport(s)}) {
        size_t window = 0;
        for (const Block* b : DocumentBlocks(r)) {
            const std::string text = writers::LineText(b->line);
            const bool speaks = text.find("главн") != std::string::npos || text.find("Главн") != std::string::npos;
            EXPECT_FALSE(speaks && !b->windowOnly) << text;
            EXPECT_FALSE(b->windowOnly && b->paperOnly) << text;
            window += b->windowOnly;
        }
        EXPECT_GT(window, 0u);  // the section on the boxes, or «not the main window's function»
    }
    const Report withBoxes = MakeReport(s, &boxes);
    size_t twins = 0;
    for (const Block* b : DocumentBlocks(withBoxes))
        twins += b->paperOnly;
    EXPECT_EQ(twins, s.dnf.deadEnds.size());  // each form in a box, said again without it
}
