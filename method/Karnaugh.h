// The Karnaugh map of a function of 2 to 6 variables: where each set lies (rows, columns and,
// for 5 and 6 variables, 4 × 4 sub-maps in Gray-code order), the cells a term covers as
// rectangles, and the map as plain text. Plain C++, no Qt.
//
// The variables: x1 … xk choose the sub-map (k = 1 for 5 variables, 2 for 6), the next ones
// the row, the last ones the column:
//   2: x1 | x2;  3: x1 | x2x3;  4: x1x2 | x3x4;  5: x1; x2x3 | x4x5;  6: x1x2; x3x4 | x5x6.
// Sub-maps: for 5 variables x1 = 0 and x1 = 1 side by side; for 6, x1x2 = 00, 01 above
// 10, 11 (clockwise 00, 01, 11, 10), so that neighbouring sub-maps differ in one variable and
// a cell borders the cell at the same place in a neighbouring sub-map.
#pragma once

#include "Method.h"

#include <cstdint>
#include <string>
#include <vector>

namespace method {

constexpr int KarnaughMinVars = 2, KarnaughMaxVars = 6;

inline bool KarnaughDrawn(int vars) { return vars >= KarnaughMinVars && vars <= KarnaughMaxVars; }

struct KarnaughCell {
    int sub = 0, row = 0, col = 0;
    bool operator==(const KarnaughCell&) const = default;
};

struct KarnaughLayout {
    int vars = 0;
    int subVars = 0, rowVars = 0, colVars = 0;
    int rows = 0, cols = 0;        // of one sub-map
    int subRows = 1, subCols = 1;  // sub-maps above each other, side by side
    // The values of the row (column) variables, by row (column): 0, 1 or 00, 01, 11, 10.
    std::vector<uint32_t> rowCodes, colCodes;
    // The values of the sub-map variables, by sub-map, in Gray order: one code 0 for up to 4
    // variables; 0, 1 for 5; 00, 01, 11, 10 for 6.
    std::vector<uint32_t> subCodes;

    int SubMaps() const { return static_cast<int>(subCodes.size()); }
    // Where sub-map k stands in the arrangement.
    int SubRow(int sub) const;
    int SubCol(int sub) const;
    // The sub-map at a place of the arrangement, or -1.
    int SubAt(int subRow, int subCol) const;

    uint32_t SetAt(int sub, int row, int col) const;
    uint32_t SetAt(const KarnaughCell& c) const { return SetAt(c.sub, c.row, c.col); }
    KarnaughCell CellOf(uint32_t set) const;

    // The variables of the rows, columns and sub-maps ("x1x2"; empty when there are none).
    std::string RowVarsText() const;
    std::string ColVarsText() const;
    std::string SubVarsText() const;
    // A heading: the code in 0/1, x of the lowest index first ("01").
    std::string RowCodeText(int row) const;
    std::string ColCodeText(int col) const;
    std::string SubCodeText(int sub) const;
};

// The layout of a map of `vars` variables (2 to 6).
KarnaughLayout MakeKarnaughLayout(int vars);

// A rectangle of cells of one sub-map. A side is open where the group goes on across the
// map's edge (the map is a torus): the rectangle at the other edge is the rest of it.
struct KarnaughPiece {
    int sub = 0, row = 0, col = 0, rows = 1, cols = 1;
    bool openTop = false, openBottom = false, openLeft = false, openRight = false;

    bool Contains(int r, int c) const { return r >= row && r < row + rows && c >= col && c < col + cols; }
};

// The cells of a term: one piece per sub-map it touches, split at the edges it crosses
// (up to 4 pieces in a sub-map, for a group at the four corners).
struct KarnaughGroup {
    Term term;
    std::vector<KarnaughPiece> pieces;
    // Sub-maps it covers.
    int SubMapsCovered() const;
};

KarnaughGroup MakeKarnaughGroup(const KarnaughLayout& layout, const Term& term);
// The sets of a group's cells, ascending.
std::vector<uint32_t> GroupSets(const KarnaughLayout& layout, const KarnaughGroup& group);

// The map as text, the sets of a form's terms marked as groups: a heading line, the grid of
// values (1, 0, – for a don't-care) with the Gray-code headings (sub-maps one after the other,
// each headed by its fixed variables), then one line per term, "<term>: клетки <sets>".
// `form` holds indices into s.primes. For more than 6 variables, one line saying the map is
// not drawn. Every line ends with a line feed.
std::string KarnaughText(const Function& f, const SideSolution& s, const std::vector<int>& form);
// The same with the form's terms themselves, of `side`.
std::string KarnaughText(const Function& f, Side side, const std::vector<Term>& form);

}  // namespace method
