/*
 * Splits a set's bits into three fields (sub-map, row, column) and finds each field's position in
 * a Gray-code table, so that sets and terms become cells and rectangles. A layout must be made
 * first, since its code tables drive both directions of the conversion and the row and column cuts
 * of a group. A term is matched on each axis separately, and the matches are combined into pieces.
 * Turning pieces back into sets needs the same layout they were made with. The text output chains
 * all of this and keeps no state between calls.
 */
#include "Karnaugh.h"

#include "Characters.h"
#include "Text.h"

#include <algorithm>
#include <stdexcept>

namespace method {

namespace {

// Neighbouring codes, the last and first included, differ in one bit: for 2 bits 0, 1, 3, 2. Zero
// bits give the single code 0, so an absent axis still has one position.
std::vector<uint32_t> GrayCodes(int bits)
{
    std::vector<uint32_t> codes;
    for (uint32_t i = 0; i < (1u << bits); ++i)
        codes.push_back(i ^ (i >> 1));
    return codes;
}

std::string Names(int first, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += 'x';
        s += std::to_string(first + i);
    }
    return s;
}

// The positions (in `codes` order) whose code agrees with the term's literals on these
// variables, as a run that may wrap around: first position and length.
struct Run {
    int start = 0, length = 0;
};

// A value bit outside the mask matches no code. A zero mask with a zero value matches them all.
Run CoveredRun(const std::vector<uint32_t>& codes, uint32_t mask, uint32_t value)
{
    int n = static_cast<int>(codes.size());
    std::vector<bool> in(n);
    int count = 0;
    for (int i = 0; i < n; ++i)
        if ((codes[i] & mask) == value) {
            in[i] = true;
            ++count;
        }
    // A full circle has no position whose predecessor is outside, so the search below would not
    // find its start.
    if (count == n)
        return {0, n};
    // The start is the covered position whose cyclic predecessor is not covered. With codes 00,
    // 01, 11, 10, mask 01 and value 00, positions 0 and 3 match; 0 follows 3, so the run is {3,
    // 2}.
    for (int i = 0; i < n; ++i)
        if (in[i] && !in[(i + n - 1) % n]) {
            // One run is certain for axes of up to 2 bits. With 3 bits, a term fixing only the
            // lowest bit to 1 would match positions 1, 2, 5 and 6.
            for (int k = 0; k < count; ++k)
                if (!in[(i + k) % n])
                    throw std::logic_error("Karnaugh map: a term's cells are not one run");
            return {i, count};
        }
    return {0, 0};
}

// A run split at the edge: (start, length, open before, open after).
struct Segment {
    int start, length;
    bool openBefore, openAfter;
};

// The run {3, 2} on 4 positions becomes {3, 1}, open after, and {0, 1}, open before.
std::vector<Segment> Split(Run r, int n)
{
    if (r.length == 0)
        return {};
    if (r.start + r.length <= n)
        return {{r.start, r.length, false, false}};
    int first = n - r.start;
    return {{r.start, first, false, true}, {0, r.length - first, true, false}};
}

}  // namespace

// The high bit of the code picks the row and the low bit the column, so sub-map 2 of four, code
// 11, stands at the bottom right.
int KarnaughLayout::SubRow(int sub) const
{
    return subVars == 2 ? static_cast<int>(subCodes[sub] >> 1) : 0;
}

int KarnaughLayout::SubCol(int sub) const
{
    return subVars == 0 ? 0 : static_cast<int>(subCodes[sub] & 1);
}

int KarnaughLayout::SubAt(int subRow, int subCol) const
{
    for (int k = 0; k < SubMaps(); ++k)
        if (SubRow(k) == subRow && SubCol(k) == subCol)
            return k;
    return -1;
}

// The sub-map's variables are the highest bits. For 5 variables, sub-map 1, row 2 (11) and column
// 3 (10) give 16 + 12 + 2 = 30.
uint32_t KarnaughLayout::SetAt(int sub, int row, int col) const
{
    return subCodes[sub] << (rowVars + colVars) | rowCodes[row] << colVars | colCodes[col];
}

// The inverse of SetAt, for sets below 2^vars; a larger set yields a sub-map index one past the
// last.
KarnaughCell KarnaughLayout::CellOf(uint32_t set) const
{
    auto place = [](const std::vector<uint32_t>& codes, uint32_t code) {
        return static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
    };
    return {place(subCodes, set >> (rowVars + colVars)), place(rowCodes, set >> colVars & ((1u << rowVars) - 1)),
            place(colCodes, set & ((1u << colVars) - 1))};
}

std::string KarnaughLayout::RowVarsText() const { return Names(subVars + 1, rowVars); }
std::string KarnaughLayout::ColVarsText() const { return Names(subVars + rowVars + 1, colVars); }
std::string KarnaughLayout::SubVarsText() const { return Names(1, subVars); }
std::string KarnaughLayout::RowCodeText(int row) const { return SetWord(rowCodes[row], rowVars); }
std::string KarnaughLayout::ColCodeText(int col) const { return SetWord(colCodes[col], colVars); }
std::string KarnaughLayout::SubCodeText(int sub) const { return SetWord(subCodes[sub], subVars); }

KarnaughLayout MakeKarnaughLayout(int vars)
{
    if (!KarnaughDrawn(vars))
        throw std::invalid_argument("Karnaugh map: 2 to 6 variables");
    KarnaughLayout l;
    l.vars = vars;
    l.subVars = std::max(0, vars - 4);
    // At most 4 variables remain for one sub-map, and an odd one goes to the columns, so neither
    // axis exceeds 2 bits.
    int rest = vars - l.subVars;
    l.rowVars = rest / 2;
    l.colVars = rest - l.rowVars;
    l.rowCodes = GrayCodes(l.rowVars);
    l.colCodes = GrayCodes(l.colVars);
    l.subCodes = GrayCodes(l.subVars);
    l.rows = static_cast<int>(l.rowCodes.size());
    l.cols = static_cast<int>(l.colCodes.size());
    l.subRows = l.subVars == 2 ? 2 : 1;
    l.subCols = l.subVars >= 1 ? 2 : 1;
    return l;
}

// Pieces are counted by distinct sub-map, because a group that wraps has several in the same one.
int KarnaughGroup::SubMapsCovered() const
{
    std::vector<int> subs;
    for (const KarnaughPiece& p : pieces)
        if (std::find(subs.begin(), subs.end(), p.sub) == subs.end())
            subs.push_back(p.sub);
    return static_cast<int>(subs.size());
}

KarnaughGroup MakeKarnaughGroup(const KarnaughLayout& l, const Term& term)
{
    KarnaughGroup g;
    g.term = term;
    uint32_t colBits = (1u << l.colVars) - 1, rowBits = (1u << l.rowVars) - 1;
    int shift = l.rowVars + l.colVars;
    Run rowRun = CoveredRun(l.rowCodes, term.mask >> l.colVars & rowBits, term.value >> l.colVars & rowBits);
    Run colRun = CoveredRun(l.colCodes, term.mask & colBits, term.value & colBits);
    std::vector<Segment> rows = Split(rowRun, l.rows), cols = Split(colRun, l.cols);
    for (int k = 0; k < l.SubMaps(); ++k) {
        // The sub-map must agree with the term's literals on the highest variables; the same
        // rectangles then repeat in each one that does.
        if ((l.subCodes[k] & term.mask >> shift) != term.value >> shift)
            continue;
        // Two wrapping runs give four pieces: for 4 variables, mask 0101 with value 0000 yields
        // the corners, sets 0, 2, 8 and 10.
        for (const Segment& r : rows)
            for (const Segment& c : cols)
                g.pieces.push_back({k, r.start, c.start, r.length, c.length, r.openBefore, r.openAfter,
                                    c.openBefore, c.openAfter});
    }
    return g;
}

std::vector<uint32_t> GroupSets(const KarnaughLayout& l, const KarnaughGroup& g)
{
    std::vector<uint32_t> sets;
    for (const KarnaughPiece& p : g.pieces)
        for (int r = p.row; r < p.row + p.rows; ++r)
            for (int c = p.col; c < p.col + p.cols; ++c)
                sets.push_back(l.SetAt(p.sub, r, c));
    // Cells are visited in Gray order, which is not numeric order, hence the sort.
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

std::string KarnaughText(const Function& f, const SideSolution& s, const std::vector<int>& form)
{
    std::vector<Term> terms;
    for (int i : form)
        terms.push_back(s.primes.at(i));
    return KarnaughText(f, s.side, terms);
}

std::string KarnaughText(const Function& f, Side side, const std::vector<Term>& form)
{
    std::string heading = side == Side::Dnf ? "Карта Карно" : "Карта Карно (КНФ, группы нулей)";
    // This return must precede MakeKarnaughLayout, which throws for such a count.
    if (!KarnaughDrawn(f.vars))
        return heading + ": не строится для более чем " + std::to_string(KarnaughMaxVars) + " переменных\n";
    KarnaughLayout l = MakeKarnaughLayout(f.vars);
    std::string out = heading + ":\n";
    std::string corner = l.RowVarsText() + " \\ " + l.ColVarsText();
    size_t left = Width(corner);
    const size_t cell = std::max<size_t>(4, l.colVars + 2);
    for (int k = 0; k < l.SubMaps(); ++k) {
        if (l.subVars > 0)
            out += l.SubVarsText() + " = " + l.SubCodeText(k) + ":\n";
        std::string line = corner;
        for (int c = 0; c < l.cols; ++c)
            line += PadLeft(l.ColCodeText(c), cell);
        out += line + "\n";
        for (int r = 0; r < l.rows; ++r) {
            line = PadLeft(l.RowCodeText(r), left);
            for (int c = 0; c < l.cols; ++c) {
                // The grid shows the function's own values for either side; the side affects only
                // the heading and the term lines.
                Value v = f.At(l.SetAt(k, r, c));
                line += PadLeft(v == Value::One ? "1" : v == Value::Zero ? "0" : "–", cell);
            }
            out += line + "\n";
        }
    }
    for (const Term& t : form)
        out += TermText(t, f.vars, side) + ": клетки " + SetList(GroupSets(l, MakeKarnaughGroup(l, t))) + "\n";
    return out;
}

}  // namespace method
