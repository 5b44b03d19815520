// The Karnaugh map: where the sets lie, which cells a group covers, and the map as text.
#include "Karnaugh.h"

#include "Cubes.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

using namespace method;

namespace {

using zvltest::AllTerms;

// The word of a set as the headings of its cell spell it: sub-map, row, column.
std::string HeadingWord(const KarnaughLayout& l, const KarnaughCell& c)
{
    return (l.subVars ? l.SubCodeText(c.sub) : "") + l.RowCodeText(c.row) + l.ColCodeText(c.col);
}

std::string Word(uint32_t set, int vars)
{
    std::string s;
    for (int b = vars - 1; b >= 0; --b)
        s += (set >> b & 1) ? '1' : '0';
    return s;
}

}  // namespace

TEST(KarnaughLayout, VariablesSplitAsTextbooksDo)
{
    struct Case {
        int vars;
        const char *sub, *rows, *cols;
        int subRows, subCols;
    } cases[] = {{2, "", "x1", "x2", 1, 1},         {3, "", "x1", "x2x3", 1, 1},      {4, "", "x1x2", "x3x4", 1, 1},
                 {5, "x1", "x2x3", "x4x5", 1, 2}, {6, "x1x2", "x3x4", "x5x6", 2, 2}};
    for (const Case& c : cases) {
        KarnaughLayout l = MakeKarnaughLayout(c.vars);
        EXPECT_EQ(l.SubVarsText(), c.sub) << c.vars;
        EXPECT_EQ(l.RowVarsText(), c.rows) << c.vars;
        EXPECT_EQ(l.ColVarsText(), c.cols) << c.vars;
        EXPECT_EQ(l.subRows, c.subRows) << c.vars;
        EXPECT_EQ(l.subCols, c.subCols) << c.vars;
    }
    KarnaughLayout four = MakeKarnaughLayout(4);
    std::vector<std::string> codes;
    for (int r = 0; r < four.rows; ++r)
        codes.push_back(four.RowCodeText(r));
    EXPECT_EQ(codes, (std::vector<std::string>{"00", "01", "11", "10"}));
    // Six variables: x1x2 = 00, 01 in the upper row of sub-maps, 11 under 01, 10 under 00.
    KarnaughLayout six = MakeKarnaughLayout(6);
    std::vector<std::string> order;
    for (int k = 0; k < six.SubMaps(); ++k)
        order.push_back(six.SubCodeText(k) + "@" + std::to_string(six.SubRow(k)) + std::to_string(six.SubCol(k)));
    EXPECT_EQ(order, (std::vector<std::string>{"00@00", "01@01", "11@11", "10@10"}));
    EXPECT_THROW(MakeKarnaughLayout(7), std::invalid_argument);
}

// Each set in exactly one cell, under headings that spell its word.
TEST(KarnaughLayout, EverySetInOneCellUnderItsHeadings)
{
    for (int vars = KarnaughMinVars; vars <= KarnaughMaxVars; ++vars) {
        KarnaughLayout l = MakeKarnaughLayout(vars);
        std::multiset<uint32_t> seen;
        for (int k = 0; k < l.SubMaps(); ++k)
            for (int r = 0; r < l.rows; ++r)
                for (int c = 0; c < l.cols; ++c) {
                    uint32_t set = l.SetAt(k, r, c);
                    seen.insert(set);
                    EXPECT_EQ(l.CellOf(set), (KarnaughCell{k, r, c}));
                    EXPECT_EQ(HeadingWord(l, {k, r, c}), Word(set, vars)) << vars << ": set " << set;
                }
        ASSERT_EQ(seen.size(), 1u << vars);
        for (uint32_t set = 0; set < (1u << vars); ++set)
            EXPECT_EQ(seen.count(set), 1u) << vars << ": set " << set;
    }
}

// Cells side by side, across the edges, and at the same place in neighbouring sub-maps differ
// in one variable.
TEST(KarnaughLayout, NeighboursDifferInOneVariable)
{
    auto oneApart = [](uint32_t a, uint32_t b) { return std::popcount(a ^ b) == 1; };
    for (int vars = KarnaughMinVars; vars <= KarnaughMaxVars; ++vars) {
        KarnaughLayout l = MakeKarnaughLayout(vars);
        int pairs = 0;
        for (int k = 0; k < l.SubMaps(); ++k) {
            int right = l.SubAt(l.SubRow(k), l.SubCol(k) + 1), below = l.SubAt(l.SubRow(k) + 1, l.SubCol(k));
            for (int r = 0; r < l.rows; ++r)
                for (int c = 0; c < l.cols; ++c) {
                    uint32_t s = l.SetAt(k, r, c);
                    EXPECT_TRUE(oneApart(s, l.SetAt(k, r, (c + 1) % l.cols))) << vars << ": " << s;
                    EXPECT_TRUE(oneApart(s, l.SetAt(k, (r + 1) % l.rows, c))) << vars << ": " << s;
                    for (int other : {right, below})
                        if (other >= 0) {
                            EXPECT_TRUE(oneApart(s, l.SetAt(other, r, c))) << vars << ": " << s;
                            ++pairs;
                        }
                }
        }
        EXPECT_EQ(pairs, (vars == 5 ? 1 : vars == 6 ? 4 : 0) * l.rows * l.cols) << vars;
    }
}

// Every term of every size: its group's cells are the sets it covers; the pieces are
// rectangles inside their sub-map that do not overlap, and a side is open exactly where the
// group goes on across the map's edge.
TEST(KarnaughGroup, CellsAreTheSetsTheTermCovers)
{
    for (int vars = KarnaughMinVars; vars <= KarnaughMaxVars; ++vars) {
        KarnaughLayout l = MakeKarnaughLayout(vars);
        for (const Term& t : AllTerms(vars)) {
            KarnaughGroup g = MakeKarnaughGroup(l, t);
            std::vector<uint32_t> covered;
            for (uint32_t s = 0; s < (1u << vars); ++s)
                if ((s & t.mask) == t.value)
                    covered.push_back(s);
            ASSERT_EQ(GroupSets(l, g), covered) << vars << ": mask " << t.mask << " value " << t.value;

            auto inGroup = [&](int sub, int r, int c) {
                return (l.SetAt(sub, (r + l.rows) % l.rows, (c + l.cols) % l.cols) & t.mask) == t.value;
            };
            size_t cells = 0;
            std::vector<int> perSub(l.SubMaps());
            for (const KarnaughPiece& p : g.pieces) {
                ++perSub[p.sub];
                cells += static_cast<size_t>(p.rows * p.cols);
                ASSERT_TRUE(p.row >= 0 && p.col >= 0 && p.rows > 0 && p.cols > 0 && p.row + p.rows <= l.rows &&
                            p.col + p.cols <= l.cols);
                bool fullRows = p.rows == l.rows, fullCols = p.cols == l.cols;
                // Open: at the edge, and the group goes on beyond it; closed: it does not (or
                // the piece spans the whole map that way).
                EXPECT_EQ(p.openTop, !fullRows && inGroup(p.sub, p.row - 1, p.col));
                EXPECT_EQ(p.openBottom, !fullRows && inGroup(p.sub, p.row + p.rows, p.col));
                EXPECT_EQ(p.openLeft, !fullCols && inGroup(p.sub, p.row, p.col - 1));
                EXPECT_EQ(p.openRight, !fullCols && inGroup(p.sub, p.row, p.col + p.cols));
                EXPECT_TRUE(!p.openTop || p.row == 0);
                EXPECT_TRUE(!p.openBottom || p.row + p.rows == l.rows);
                EXPECT_TRUE(!p.openLeft || p.col == 0);
                EXPECT_TRUE(!p.openRight || p.col + p.cols == l.cols);
            }
            EXPECT_EQ(cells, covered.size()) << "pieces overlap";
            for (int n : perSub)
                EXPECT_LE(n, 4);
        }
    }
}

TEST(KarnaughText, FourVariablesWithADontCare)
{
    // ¬x2·¬x4 at the four corners, x2·x4 in the middle with the don't-care 15.
    Function f{4, {0, 2, 5, 7, 8, 10, 13}, {15}};
    SideSolution s;
    s.side = Side::Dnf;
    s.vars = 4;
    s.primes = {{0b0101, 0b0000}, {0b0101, 0b0101}};
    EXPECT_EQ(KarnaughText(f, s, {0, 1}),
              "Карта Карно:\n"
              "x1x2 \\ x3x4  00  01  11  10\n"
              "         00   1   0   0   1\n"
              "         01   0   1   1   0\n"
              "         11   0   1   –   0\n"
              "         10   1   0   0   1\n"
              "¬x2·¬x4: клетки 0, 2, 8, 10\n"
              "x2·x4: клетки 5, 7, 13, 15\n");

    Function seven{7, {0, 1}, {}};
    SideSolution s7;
    s7.vars = 7;
    EXPECT_EQ(KarnaughText(seven, s7, {}), "Карта Карно: не строится для более чем 6 переменных\n");
}
