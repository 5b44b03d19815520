/*
 * Turns cells chosen on a Karnaugh map into a term, then judges a list of such terms as an answer
 * for one side of a function and words the result. ShapeOfLoop works on cell positions alone and
 * knows nothing of the function's values; the terms it yields are what JudgeLoops takes.
 * JudgeLoops looks at each loop against the function and the other loops, then passes all of them
 * together to the answer checker. LoopsBlocks lays out that check, with LoopLine wording each
 * loop. Nothing is kept between calls: the LoopsCheck carries all the findings.
 */
#include "MapGroups.h"

#include "Characters.h"
#include "Text.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <stdexcept>

namespace method {

namespace {

// Clearing the lowest set bit leaves zero only for a power of two: 4 & 3 = 0, but 3 & 2 = 2. Zero
// would pass that test too, hence the separate condition.
bool PowerOfTwo(size_t n) { return n > 0 && (n & (n - 1)) == 0; }

// Positions 0 … n-1 around a circle: whether the ones taken make one run (all of them do).
bool CyclicRun(const std::vector<bool>& taken)
{
    // A run starts at a taken position whose predecessor around the circle is free. With n = 4,
    // positions 3 and 0 give one start (3), so they are a run across the edge; 0 and 2 give two. A
    // full circle has no start, so the count decides it.
    const int n = static_cast<int>(taken.size());
    int starts = 0, count = 0;
    for (int i = 0; i < n; ++i) {
        count += taken[i];
        starts += taken[i] && !taken[(i + n - 1) % n];
    }
    return count == n || starts == 1;
}

void Add(Line& line, const std::string& words) { line.push_back(TextSpan(words)); }
// Appends the spans as they are, so a term or a list of sets inside a fault keeps its kind instead
// of becoming plain text.
void Add(Line& line, const Line& more) { line.insert(line.end(), more.begin(), more.end()); }

std::string SubMapName(const KarnaughLayout& l, int sub) { return l.SubVarsText() + " = " + l.SubCodeText(sub); }

std::string Noun(size_t n, const char* one, const char* few, const char* many)
{
    return CountedNoun(static_cast<long long>(n), one, few, many);
}

}  // namespace

// The tests run from coarse to fine, and each relies on the ones before it: sub-maps, same cells
// on each, rectangle, side lengths. The first that fails decides the reported fault. On a fault
// the sorted sets are still returned, while the term stays at its default.
LoopShape ShapeOfLoop(const KarnaughLayout& l, const std::vector<uint32_t>& given)
{
    LoopShape shape;
    shape.sets = given;
    std::sort(shape.sets.begin(), shape.sets.end());
    shape.sets.erase(std::unique(shape.sets.begin(), shape.sets.end()), shape.sets.end());
    const uint32_t all = 1u << l.vars;
    // The sets are sorted, so checking the last one is enough: with 4 variables 15 passes and 16
    // throws. This must come before CellOf is asked about any set.
    if (!shape.sets.empty() && shape.sets.back() >= all)
        throw std::invalid_argument("Karnaugh map: a set beyond the map");
    // Fills the shared shape and returns a copy of it. The span is built before the words are
    // moved into reasonText, since the move leaves them unspecified.
    auto fail = [&](LoopFault fault, std::string words) {
        shape.fault = fault;
        shape.reason = {TextSpan(words)};
        shape.reasonText = std::move(words);
        return shape;
    };
    if (shape.sets.empty())
        return fail(LoopFault::Empty, "в группе нет ни одной клетки");

    // The cells of each sub-map the loop is on, as (row, column).
    std::map<int, std::set<std::pair<int, int>>> bySub;
    for (uint32_t set : shape.sets) {
        KarnaughCell c = l.CellOf(set);
        bySub[c.sub].insert({c.row, c.col});
    }
    // Sub-maps that neighbour have codes that make a cube: 1, 2 differing in one variable, or 4.
    uint32_t andCode = ~0u, orCode = 0;
    std::vector<int> subs;
    for (const auto& [sub, cells] : bySub) {
        subs.push_back(sub);
        andCode &= l.subCodes[size_t(sub)];
        orCode |= l.subCodes[size_t(sub)];
    }
    // The bits where AND and OR differ are the variables that vary, and a cube over them has 2 to
    // that power members. Codes 00 and 11 differ in two bits, so 4 sub-maps would be needed but
    // there are 2; three sub-maps also call for 4. A single sub-map gives 1 = 1.
    if (size_t(1) << std::popcount(andCode ^ orCode) != subs.size()) {
        if (subs.size() == 2)
            return fail(LoopFault::SubMapsApart, "клетки на подкартах " + SubMapName(l, subs[0]) + " и " +
                                                     SubMapName(l, subs[1]) +
                                                     ", а они не соседние (различаются двумя переменными): группа "
                                                     "бывает на одной подкарте, на двух соседних или на всех четырёх");
        return fail(LoopFault::SubMapsApart, "клетки на " + Noun(subs.size(), "подкарте", "подкартах", "подкартах") +
                                                 ": группа бывает на одной подкарте, на двух соседних или на всех "
                                                 "четырёх");
    }
    // From here one sub-map's cells stand for all of them, which holds only once the loop below
    // has found every sub-map equal to the first.
    const auto& pattern = bySub.begin()->second;
    for (const auto& [sub, cells] : bySub)
        if (cells != pattern)
            return fail(LoopFault::NotSamePlace, "на подкартах " + SubMapName(l, subs[0]) + " и " + SubMapName(l, sub) +
                                                     " клетки стоят на разных местах: группа на нескольких подкартах "
                                                     "берёт на каждой одни и те же клетки");
    std::vector<bool> rows(size_t(l.rows)), cols(size_t(l.cols));
    for (const auto& [r, c] : pattern) {
        rows[size_t(r)] = true;
        cols[size_t(c)] = true;
    }
    const size_t rowCount = size_t(std::count(rows.begin(), rows.end(), true));
    const size_t colCount = size_t(std::count(cols.begin(), cols.end(), true));
    // The cells lie within the crossings of their rows and columns, so equal counts mean that each
    // crossing is taken. Cells (0, 0) and (1, 1) use 2 rows and 2 columns but are 2 cells, not 4.
    // The runs are tested as circles because the map's edges join.
    if (pattern.size() != rowCount * colCount || !CyclicRun(rows) || !CyclicRun(cols))
        return fail(LoopFault::NotRectangle,
                    "клетки не образуют прямоугольник карты (ни прямо, ни через её края): группа — прямоугольник");
    // Tested after the rectangle so that three cells in a row are reported by their size, not as a
    // broken shape. Gray order makes a run of 1, 2 or 4 lines a cube, and a run of 3 is not.
    if (!PowerOfTwo(rowCount) || !PowerOfTwo(colCount))
        return fail(LoopFault::NotPowerOfTwo,
                    "прямоугольник " + std::to_string(rowCount) + " × " + std::to_string(colCount) + ", " +
                        Noun(shape.sets.size(), "клетка", "клетки", "клеток") +
                        ": в группе 1, 2, 4, 8, … клеток, по 1, 2 или 4 в ряду");
    // The cells of a term: the variables they all agree on.
    uint32_t andSet = all - 1, orSet = 0;
    for (uint32_t set : shape.sets) {
        andSet &= set;
        orSet |= set;
    }
    // Variables on which all sets agree become the literals. For 3 variables and sets 1 and 3: AND
    // = 1, OR = 3, they differ in bit 2, so the mask is 7 & ~2 = 5 and the value 1.
    shape.term.mask = (all - 1) & ~(andSet ^ orSet);
    shape.term.value = andSet & shape.term.mask;
    // A term with k literals covers 2^(vars − k) sets, so a mismatch means that the tests above
    // and the layout's codes disagree. In the example, 2^(3 − 2) = 2 sets.
    if (size_t(1) << (l.vars - std::popcount(shape.term.mask)) != shape.sets.size())
        throw std::logic_error("Karnaugh map: a rectangle of the map is not a term's cells");
    shape.fault = LoopFault::None;
    return shape;
}

LoopsCheck JudgeLoops(const Solution& s, Side side, const std::vector<Term>& loops)
{
    const Function& f = s.function;
    const Value target = side == Side::Dnf ? Value::One : Value::Zero;
    const Value other = side == Side::Dnf ? Value::Zero : Value::One;
    std::vector<Value> values(f.Sets());
    for (uint32_t v = 0; v < f.Sets(); ++v)
        values[v] = f.At(v);
    // Only the opposite value rules a term out; don't-cares are accepted, so a loop may grow over
    // them.
    auto takesOther = [&](const Term& t) {
        for (uint32_t v = 0; v < f.Sets(); ++v)
            if (t.Covers(v) && values[v] == other)
                return true;
        return false;
    };
    LoopsCheck check;
    check.side = side;
    for (size_t i = 0; i < loops.size(); ++i) {
        LoopJudgement j;
        j.term = loops[i];
        bool anyTarget = false, allCovered = true;
        // Marks the other loops that share at least one target cell with this one. It is used only
        // if the loop turns out redundant.
        std::vector<bool> by(loops.size());
        for (uint32_t v = 0; v < f.Sets(); ++v) {
            if (!j.term.Covers(v))
                continue;
            if (values[v] == other)
                j.wrongSets.push_back(v);
            if (values[v] != target)
                continue;
            anyTarget = true;
            bool covered = false;
            for (size_t k = 0; k < loops.size(); ++k)
                if (k != i && loops[k].Covers(v)) {
                    covered = true;
                    by[k] = true;
                }
            allCovered = allCovered && covered;
        }
        // A loop without target cells is redundant with nothing in `by`, so coveredBy stays empty;
        // LoopLine uses that to choose its wording.
        j.redundant = !anyTarget || allCovered;
        if (j.redundant)
            for (size_t k = 0; k < loops.size(); ++k)
                if (by[k])
                    j.coveredBy.push_back(int(k));
        if (j.wrongSets.empty()) {
            // The terms without some of its literals that take no cell of the other value; the
            // largest of them, from which no further literal can go.
            std::vector<uint32_t> bits;
            // Takes the mask apart into single bits, lowest first. A loop over the whole map has
            // none, so there is one subset, the loops over d do not run and no enlargement is
            // found.
            for (uint32_t b = j.term.mask; b; b &= b - 1)
                bits.push_back(b & (~b + 1));
            const uint32_t subsets = 1u << bits.size();
            std::vector<bool> fits(subsets);
            // Bit b of d says that literal bits[b] is dropped: d = 3 drops the first two. d = 0 is
            // the loop itself and is left out, as it enlarges nothing.
            for (uint32_t d = 1; d < subsets; ++d) {
                uint32_t drop = 0;
                for (size_t b = 0; b < bits.size(); ++b)
                    if (d >> b & 1)
                        drop |= bits[b];
                fits[d] = !takesOther({j.term.mask & ~drop, j.term.value & ~drop});
            }
            for (uint32_t d = 1; d < subsets; ++d) {
                if (!fits[d])
                    continue;
                bool largest = true;
                // Trying one more literal at a time is enough: dropping literals only adds cells,
                // so if a still larger term fitted, every term between would fit as well.
                for (size_t b = 0; b < bits.size() && largest; ++b)
                    largest = (d >> b & 1) || !fits[d | 1u << b];
                if (!largest)
                    continue;
                uint32_t drop = 0;
                for (size_t b = 0; b < bits.size(); ++b)
                    if (d >> b & 1)
                        drop |= bits[b];
                j.enlargements.push_back({j.term.mask & ~drop, j.term.value & ~drop});
            }
            // Fewer literals means more cells, so the largest group comes first; mask and value
            // settle ties and keep the order fixed.
            std::sort(j.enlargements.begin(), j.enlargements.end(), [](const Term& a, const Term& b) {
                return a.Literals() != b.Literals() ? a.Literals() < b.Literals()
                                                    : std::pair(a.mask, a.value) < std::pair(b.mask, b.value);
            });
        }
        check.loops.push_back(std::move(j));
    }
    // As «Проверка» reads the same form written out: no loops, or a loop over the whole map,
    // make a constant, which is either side's.
    check.reading = ReadAnswer(LoopsAnswerText(f.vars, side, loops), f.vars);
    // Unless the text reads as a constant, the loops' own terms and side replace what was read,
    // since one text can be a form of either side. The spans are blank, one per term, as the loops
    // were drawn and have no place in a text. CheckAnswer needs the reading in this final state.
    if (!check.reading.ok || !check.reading.constant) {
        check.reading.ok = true;
        check.reading.side = side;
        check.reading.terms = loops;
        check.reading.spans.assign(loops.size(), {0, 0});
    }
    check.verdict = CheckAnswer(s, check.reading);
    check.wrong = FindWrongCells(f, side, loops);
    return check;
}

// The index counts from 0 and is shown from 1, as are the numbers in coveredBy, so they match the
// lines LoopsBlocks writes.
Line LoopLine(int vars, Side side, int index, const LoopJudgement& j)
{
    const bool dnf = side == Side::Dnf;
    Line line;
    Add(line, "Группа " + std::to_string(index + 1) + " (");
    line.push_back(TermSpan(j.term, vars, side));
    Add(line, ", " + Noun(CoveredSets(j.term, vars).size(), "клетка", "клетки", "клеток") + "): ");
    if (j.Right()) {
        Add(line, "верна — " + std::string(dnf ? "в ней нет нулей" : "в ней нет единиц") +
                      ", больше её не сделать, и она не лишняя.");
        return line;
    }
    std::vector<Line> faults;
    if (!j.wrongSets.empty()) {
        Line l;
        const bool one = j.wrongSets.size() == 1;
        Add(l, dnf ? (one ? "берёт нуль — набор " : "берёт нули — наборы ")
                   : (one ? "берёт единицу — набор " : "берёт единицы — наборы "));
        l.push_back(SetsSpan(j.wrongSets));
        faults.push_back(l);
    }
    // JudgeLoops looks for enlargements only when there are no wrong sets, so its judgements never
    // give both this clause and the one above; either may be joined by the redundancy clause.
    if (!j.enlargements.empty()) {
        Line l;
        Add(l, "её можно увеличить до ");
        for (size_t k = 0; k < j.enlargements.size(); ++k) {
            if (k)
                Add(l, " или до ");
            l.push_back(TermSpan(j.enlargements[k], vars, side));
            Add(l, " (" + Noun(CoveredSets(j.enlargements[k], vars).size(), "клетка", "клетки", "клеток") + ")");
        }
        faults.push_back(l);
    }
    if (j.redundant) {
        Line l;
        if (j.coveredBy.empty()) {
            Add(l, dnf ? "лишняя — в ней нет ни одной единицы" : "лишняя — в ней нет ни одного нуля");
        } else {
            Add(l, std::string(dnf ? "лишняя — все её единицы есть в " : "лишняя — все её нули есть в ") +
                       (j.coveredBy.size() == 1 ? "группе " : "группах "));
            std::string list;
            for (size_t k = 0; k < j.coveredBy.size(); ++k)
                list += (k ? ", " : "") + std::to_string(j.coveredBy[k] + 1);
            Add(l, list);
        }
        faults.push_back(l);
    }
    for (size_t k = 0; k < faults.size(); ++k) {
        if (k)
            Add(line, "; ");
        Add(line, faults[k]);
    }
    Add(line, ".");
    return line;
}

// The function must be the one the check was made for; only its number of variables is used, to
// write the terms.
std::vector<Block> LoopsBlocks(const Function& f, const LoopsCheck& check)
{
    const bool dnf = check.side == Side::Dnf;
    auto para = [](Line line) {
        Block b;
        b.line = std::move(line);
        return b;
    };
    std::vector<Block> blocks;
    Block heading;
    heading.kind = Block::Kind::Heading;
    heading.level = 2;
    heading.line = {TextSpan(dnf ? "Группы на карте (ДНФ, группы единиц)" : "Группы на карте (КНФ, группы нулей)")};
    blocks.push_back(heading);
    if (check.loops.empty())
        blocks.push_back(para({TextSpan("Групп пока нет.")}));
    for (size_t i = 0; i < check.loops.size(); ++i) {
        Block b = para(LoopLine(f.vars, check.side, int(i), check.loops[i]));
        b.spacing = 2;
        blocks.push_back(b);
    }
    // An empty term serves to get a span set up for these variables and this side; its kind and
    // terms are then replaced by the whole form's.
    Span form = TermSpan(Term{}, f.vars, check.side);
    form.kind = Span::Kind::Form;
    form.terms = check.reading.terms;
    Line whole{TextSpan(dnf ? "Все группы вместе — ДНФ " : "Все группы вместе — КНФ "), form, TextSpan(". ")};
    Span word = TextSpan(VerdictWord(check.verdict.kind, check.verdict.side) + ": ");
    word.look = Look::Bold;
    whole.push_back(word);
    Add(whole, check.verdict.evidenceLine);
    blocks.push_back(para(whole));
    if (check.wrong.Empty()) {
        blocks.push_back(para({TextSpan("На каждой клетке карты группы верны.")}));
        return blocks;
    }
    Line where{TextSpan("Клетки, где группы неверны (на карте перечёркнуты): ")};
    if (!check.wrong.uncovered.empty()) {
        Add(where, dnf ? "единицы вне групп — " : "нули вне групп — ");
        where.push_back(SetsSpan(check.wrong.uncovered));
    }
    if (!check.wrong.covered.empty()) {
        // The semicolon is written only when the uncovered cells were listed before it.
        Add(where, std::string(check.wrong.uncovered.empty() ? "" : "; ") +
                       (dnf ? "нули в группах — " : "единицы в группах — "));
        where.push_back(SetsSpan(check.wrong.covered));
    }
    Add(where, ".");
    blocks.push_back(para(where));
    return blocks;
}

std::string LoopsAnswerText(int vars, Side side, const std::vector<Term>& loops)
{
    // A loop over the whole map makes the form a constant, which an answer writes alone.
    if (std::any_of(loops.begin(), loops.end(), [](const Term& t) { return t.mask == 0; }))
        return side == Side::Dnf ? "1" : "0";
    return FormText(loops, vars, side);
}

}  // namespace method
