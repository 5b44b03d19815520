// Groups drawn on the Karnaugh map: which cells make a group, and what is said of each loop
// and of the loops together, against brute force over every cube of the map.
#include "MapGroups.h"

#include "Answer.h"
#include "Cubes.h"
#include "Karnaugh.h"
#include "Method.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace method;

namespace {

// Every cube over `vars` variables with its sets, keyed by the sets.
std::map<std::vector<uint32_t>, Term> CubesBySets(int vars)
{
    // A cube has bits of `mask` fixed to `value` and the rest free, so different cubes cover
    // different sets and no key is written twice. Two variables give 9 entries: 4 single cells, 4
    // pairs and the whole map.
    std::map<std::vector<uint32_t>, Term> cubes;
    for (const Term& t : zvltest::AllTerms(vars)) {
        std::vector<uint32_t> sets;
        // Counting upwards leaves the key in ascending order, so a lookup has to bring its cells
        // into the same order first, which is what Sorted does.
        for (uint32_t s = 0; s < (1u << vars); ++s)
            if ((s & t.mask) == t.value)
                sets.push_back(s);
        cubes[sets] = t;
    }
    return cubes;
}

// Cells gathered from a map come in Gray-code order: the top row of a four-variable map yields 0,
// 1, 3, 2, while the key in CubesBySets is 0, 1, 2, 3. Without the sort a legal group would not be
// found.
std::vector<uint32_t> Sorted(std::vector<uint32_t> v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// The map as the window draws it: sub-maps side by side and above each other, one table.
struct Grid {
    KarnaughLayout l;
    int Rows() const { return l.subRows * l.rows; }
    int Cols() const { return l.subCols * l.cols; }
    // -1 where the arrangement has no sub-map.
    int At(int r, int c) const
    {
        // The quotients pick the sub-map and the remainders the cell inside it. With six
        // variables, (5, 2) lies in the lower left sub-map, x1x2 = 10, at row 01 and column 11,
        // which is set 100111, or 39.
        int sub = l.SubAt(r / l.rows, c / l.cols);
        return sub < 0 ? -1 : int(l.SetAt(sub, r % l.rows, c % l.cols));
    }
};

// Holds ShapeOfLoop to the cube table: the cells form a group exactly when some cube covers the
// same sets. Cells may come in whatever order they were gathered, but the shape must report them
// ascending and without repeats.
void ExpectShapeAsBruteForce(const KarnaughLayout& l, const std::map<std::vector<uint32_t>, Term>& cubes,
                             const std::vector<uint32_t>& cells, const std::string& what)
{
    const LoopShape shape = ShapeOfLoop(l, cells);
    const std::vector<uint32_t> sets = Sorted(cells);
    EXPECT_EQ(shape.sets, sets) << what;
    auto cube = cubes.find(sets);
    // This has to stop the helper on a mismatch: past it, a legal shape implies that `cube` is not
    // the end iterator, so reading `cube->second` below is valid.
    ASSERT_EQ(shape.Legal(), cube != cubes.end()) << what << ": " << shape.reasonText;
    if (shape.Legal())
        EXPECT_EQ(shape.term, cube->second) << what;
    else
        EXPECT_FALSE(shape.reasonText.empty()) << what;
}

}  // namespace

// Every rectangle of the whole picture, at every origin and of every size, its sides going on
// across the picture's edges: a group exactly when its cells are a cube's.
TEST(MapGroupShape, EveryRectangleOfThePictureAsTheCubes)
{
    for (int vars = KarnaughMinVars; vars <= KarnaughMaxVars; ++vars) {
        const Grid g{MakeKarnaughLayout(vars)};
        const auto cubes = CubesBySets(vars);
        // Counts the groups met, so that the test cannot pass on a picture where no rectangle was
        // judged legal.
        int legal = 0;
        for (int r0 = 0; r0 < g.Rows(); ++r0)
            for (int c0 = 0; c0 < g.Cols(); ++c0)
                for (int h = 1; h <= g.Rows(); ++h)
                    for (int w = 1; w <= g.Cols(); ++w) {
                        // Being side by side in the picture is not enough for a group. With five
                        // variables, the 1×2 rectangle at (0, 3) straddles the two sub-maps and
                        // holds sets 2 and 16, which differ in two variables, so no cube has these
                        // cells.
                        std::vector<uint32_t> cells;
                        for (int i = 0; i < h; ++i)
                            for (int j = 0; j < w; ++j)
                                cells.push_back(uint32_t(g.At((r0 + i) % g.Rows(), (c0 + j) % g.Cols())));
                        const std::string what = std::to_string(vars) + " variables, rectangle at (" +
                                                 std::to_string(r0) + ", " + std::to_string(c0) + ") " +
                                                 std::to_string(h) + "×" + std::to_string(w);
                        ExpectShapeAsBruteForce(g.l, cubes, cells, what);
                        legal += ShapeOfLoop(g.l, cells).Legal();
                    }
        EXPECT_GT(legal, 0) << vars;
    }
}

// The same rectangle of a sub-map, across its edges, on any choice of sub-maps (neighbouring
// or not), and cells at random: a group exactly when a cube; every cube is reached.
TEST(MapGroupShape, RectanglesOnSubMapsAndRandomCellsAsTheCubes)
{
    // The fixed seed makes failures repeatable: the standard defines the numbers mt19937 yields,
    // and taking remainders avoids the library's distributions, whose results may differ between
    // implementations.
    std::mt19937 random(39);
    for (int vars = KarnaughMinVars; vars <= KarnaughMaxVars; ++vars) {
        const KarnaughLayout l = MakeKarnaughLayout(vars);
        const auto cubes = CubesBySets(vars);
        std::set<std::vector<uint32_t>> found;
        // `subs` is a bit mask of chosen sub-maps and starts at 1 to leave out the empty choice.
        // Six variables give 15 choices, among them 0101, which is x1x2 = 00 with 11, two sub-maps
        // that are not neighbours.
        for (uint32_t subs = 1; subs < (1u << l.SubMaps()); ++subs)
            for (int r0 = 0; r0 < l.rows; ++r0)
                for (int c0 = 0; c0 < l.cols; ++c0)
                    for (int h = 1; h <= l.rows; ++h)
                        for (int w = 1; w <= l.cols; ++w) {
                            std::vector<uint32_t> cells;
                            for (int k = 0; k < l.SubMaps(); ++k)
                                if (subs >> k & 1)
                                    for (int i = 0; i < h; ++i)
                                        for (int j = 0; j < w; ++j)
                                            cells.push_back(l.SetAt(k, (r0 + i) % l.rows, (c0 + j) % l.cols));
                            ExpectShapeAsBruteForce(l, cubes, cells,
                                                    std::to_string(vars) + " variables, sub-maps " +
                                                        std::to_string(subs) + ", rectangle " + std::to_string(h) +
                                                        "×" + std::to_string(w));
                            // One cube can be reached from several origins, for instance a full
                            // row started at any of its columns. Sorting makes these the same
                            // entry, so `found` counts cubes and not rectangles.
                            if (ShapeOfLoop(l, cells).Legal())
                                found.insert(Sorted(cells));
                        }
        EXPECT_EQ(found.size(), cubes.size()) << vars << " variables: every cube is a rectangle on sub-maps";
        for (int n = 0; n < 2000; ++n) {
            std::vector<uint32_t> cells;
            // A set is taken with chance (p + 1) / 4. At p = 3 the whole map is taken, which is a
            // legal group; at p = 0 about a quarter is, and on a small map that can be no cell at
            // all, which must be refused.
            const uint32_t p = random() % 4;  // sparse to dense
            for (uint32_t s = 0; s < (1u << vars); ++s)
                if (random() % 4 <= p)
                    cells.push_back(s);
            ExpectShapeAsBruteForce(l, cubes, cells, std::to_string(vars) + " variables, random cells");
        }
    }
}

// Pins which fault wins when several apply. Sets 0, 1, 3 fill three neighbouring columns, so their
// number is blamed; 0, 1, 4 are also three cells, but they make a corner, and the shape is blamed
// instead.
TEST(MapGroupShape, EachFaultSaidForItsCells)
{
    struct Case {
        int vars;
        std::vector<uint32_t> sets;
        LoopFault fault;
        const char* words;
    } cases[] = {
        {4, {}, LoopFault::Empty, "нет ни одной клетки"},
        {4, {0, 1, 3}, LoopFault::NotPowerOfTwo, "прямоугольник 1 × 3, 3 клетки"},
        {4, {0, 1, 3, 4, 5, 7}, LoopFault::NotPowerOfTwo, "прямоугольник 2 × 3, 6 клеток"},
        {4, {0, 1, 4}, LoopFault::NotRectangle, "не образуют прямоугольник"},
        {4, {0, 5}, LoopFault::NotRectangle, "не образуют прямоугольник"},
        {4, {0, 3}, LoopFault::NotRectangle, "не образуют прямоугольник"},  // 00 and 11: columns 0 and 2
        {3, {0, 2, 4, 6}, LoopFault::None, ""},                              // columns 00 and 10, across the edge
        {5, {0, 16}, LoopFault::None, ""},                                   // one place on both sub-maps
        {5, {2, 16}, LoopFault::NotSamePlace, "на подкартах x1 = 0 и x1 = 1 клетки стоят на разных местах"},
        {6, {0, 48}, LoopFault::SubMapsApart, "x1x2 = 00 и x1x2 = 11, а они не соседние"},
        {6, {0, 16, 32}, LoopFault::SubMapsApart, "на 3 подкартах"},
        {6, {0, 16}, LoopFault::None, ""},
    };
    for (const Case& c : cases) {
        const LoopShape shape = ShapeOfLoop(MakeKarnaughLayout(c.vars), c.sets);
        EXPECT_EQ(shape.fault, c.fault) << c.vars << ": " << shape.reasonText;
        // Legal cases have empty `words`, and searching for an empty string succeeds in whatever
        // text there is, so for them the comparison of `fault` above does the work.
        EXPECT_NE(shape.reasonText.find(c.words), std::string::npos) << shape.reasonText;
        if (c.fault != LoopFault::None) {
            ASSERT_EQ(shape.reason.size(), 1u);
            EXPECT_EQ(shape.reason[0].text, shape.reasonText);
        }
    }
}

namespace {

// Draws the shares of ones and don't-cares in eighths, then each set's value. With ones = 3 and
// cares = 2, r of 0–2 gives a one, 3–4 a don't-care and 5–7 a zero. The largest draws, 6 and 2,
// leave no zeros. Both lists come out ascending.
Function RandomFunction(std::mt19937& random, int vars)
{
    Function f;
    f.vars = vars;
    const uint32_t ones = 2 + random() % 5, cares = random() % 3;  // of 8
    for (uint32_t s = 0; s < (1u << vars); ++s) {
        const uint32_t r = random() % 8;
        if (r < ones)
            f.ones.push_back(s);
        else if (r < ones + cares)
            f.dontCares.push_back(s);
    }
    return f;
}

// Each variable is absent, fixed to 0 or fixed to 1 with about equal chance, so cubes of all sizes
// can come up, the whole map included. Value bits are set only under the mask; a stray bit outside
// it would break the comparison with `value` when testing coverage.
Term RandomCube(std::mt19937& random, int vars)
{
    Term t;
    for (int v = 0; v < vars; ++v)
        if (random() % 3) {
            t.mask |= 1u << v;
            if (random() % 2)
                t.value |= 1u << v;
        }
    return t;
}

// True when `small` has every literal of `big` with the same value. Mask 0111, value 0101 lies
// inside mask 0101, value 0101. A cube is inside itself too, so callers that want a strictly
// bigger one must exclude equality.
bool Inside(const Term& small, const Term& big) { return (small.mask & big.mask) == big.mask && (small.value & big.mask) == big.value; }

}  // namespace

// Seeded functions of 2–6 variables, loops at random (a prime, a smaller cube inside one, any cube) on
// both sides: each loop's zeros (ones), its enlargements and whether it is redundant against a
// brute force over every cube; the whole as the answer check says of the same form written.
TEST(MapGroupJudgement, SeededLoopsAsBruteForce)
{
    std::mt19937 random(3939);
    int enlarged = 0, redundant = 0, wrong = 0, right = 0, correct = 0;
    for (int vars = KarnaughMinVars; vars <= KarnaughMaxVars; ++vars) {
        const auto cubes = CubesBySets(vars);
        // Finding the primes compares cubes pairwise, and six variables have 729 cubes against 243
        // for five, hence the smaller number of rounds there.
        for (int n = 0; n < (vars < 6 ? 30 : 12); ++n) {
            const Function f = RandomFunction(random, vars);
            const Solution s = Solve(f);
            for (Side side : {Side::Dnf, Side::Cnf}) {
                // On the Cnf side the roles swap: loops gather zeros and a one inside them is the
                // mistake. Everything below is written in terms of `target` and `other`, so both
                // sides share it.
                const Value target = side == Side::Dnf ? Value::One : Value::Zero;
                const Value other = side == Side::Dnf ? Value::Zero : Value::One;
                const SideSolution& ss = side == Side::Dnf ? s.dnf : s.cnf;
                // Don't-cares do not disqualify a cube, so one lying wholly on don't-cares is an
                // implicant as well.
                auto implicant = [&](const Term& t) {
                    for (uint32_t v = 0; v < f.Sets(); ++v)
                        if (t.Covers(v) && f.At(v) == other)
                            return false;
                    return true;
                };
                // The primes by brute force: implicants no other implicant strictly holds.
                std::vector<Term> primes;
                for (const auto& [sets, t] : cubes) {
                    if (!implicant(t))
                        continue;
                    bool prime = true;
                    for (const auto& [sets2, t2] : cubes)
                        if (!(t2 == t) && Inside(t, t2) && implicant(t2))
                            prime = false;
                    if (prime)
                        primes.push_back(t);
                }
                std::vector<Term> loops;
                // The minimum itself once a side, then forms at random.
                if (n % 5 == 0)
                    for (int i : ss.minimum)
                        loops.push_back(ss.primes[size_t(i)]);
                else
                    for (int k = 0, m = 1 + int(random() % 5); k < m; ++k) {
                        // When the side has no implicant, as for Cnf on a function without zeros
                        // or don't-cares, `primes` is empty; going straight to the random cube
                        // avoids a remainder by zero in the first two cases.
                        switch (primes.empty() ? 2 : random() % 3) {
                        case 0: loops.push_back(primes[random() % primes.size()]); break;
                        case 1: {
                            Term t = primes[random() % primes.size()];
                            for (int v = 0; v < vars; ++v)  // a literal put back: a smaller cube inside it
                                if (!(t.mask >> v & 1) && random() % 2) {
                                    // Fixing a free variable halves the cube. The value bit is
                                    // still 0 here, so OR-ing in 0 or 1 is enough. If no variable
                                    // gets picked, the prime itself is drawn.
                                    t.mask |= 1u << v;
                                    t.value |= (random() % 2) << v;
                                }
                            loops.push_back(t);
                            break;
                        }
                        default: loops.push_back(RandomCube(random, vars));
                        }
                        if (random() % 8 == 0)
                            loops.push_back(loops.back());  // a loop drawn twice
                    }
                const LoopsCheck check = JudgeLoops(s, side, loops);
                ASSERT_EQ(check.loops.size(), loops.size());
                for (size_t i = 0; i < loops.size(); ++i) {
                    const LoopJudgement& j = check.loops[i];
                    std::vector<uint32_t> zeros;
                    // Starts true, so a loop without a single target cell counts as redundant. The
                    // search below skips the loop by index and not by its term, so of two equal
                    // loops each makes the other redundant.
                    bool allElsewhere = true;
                    for (uint32_t v = 0; v < f.Sets(); ++v) {
                        if (!loops[i].Covers(v))
                            continue;
                        if (f.At(v) == other)
                            zeros.push_back(v);
                        if (f.At(v) == target) {
                            bool elsewhere = false;
                            for (size_t k = 0; k < loops.size(); ++k)
                                elsewhere = elsewhere || (k != i && loops[k].Covers(v));
                            allElsewhere = allElsewhere && elsewhere;
                        }
                    }
                    EXPECT_EQ(j.wrongSets, zeros);
                    EXPECT_EQ(j.redundant, allElsewhere);
                    // A loop that takes a wrong cell has no enlargements to offer, as a bigger
                    // cube would take it too. Otherwise they are the primes strictly around the
                    // loop. Comparing as sets ignores order; the size check after it catches
                    // repeats, and the literal counts must not fall, so the largest cubes come
                    // first.
                    std::set<std::pair<uint32_t, uint32_t>> bigger, said;
                    if (zeros.empty())
                        for (const Term& p : primes)
                            if (!(p == loops[i]) && Inside(loops[i], p))
                                bigger.insert({p.mask, p.value});
                    for (const Term& t : j.enlargements)
                        said.insert({t.mask, t.value});
                    EXPECT_EQ(said, bigger) << "vars " << vars << ", loop " << i;
                    EXPECT_EQ(said.size(), j.enlargements.size());
                    for (size_t k = 1; k < j.enlargements.size(); ++k)
                        EXPECT_LE(j.enlargements[k - 1].Literals(), j.enlargements[k].Literals());
                    // A prime is not right merely by being prime: it fails here if the other loops
                    // already take its target cells.
                    EXPECT_EQ(j.Right(), zeros.empty() && bigger.empty() && !allElsewhere);
                    enlarged += !bigger.empty();
                    redundant += allElsewhere;
                    wrong += !zeros.empty();
                    right += j.Right();
                    // The words name what was found.
                    const Line line = LoopLine(vars, side, int(i), j);
                    // Looks in one span at a time, so a phrase split between two spans would not
                    // be found. The stems cut short below match whichever word ending follows
                    // them.
                    auto has = [&](const char* w) {
                        return std::any_of(line.begin(), line.end(),
                                           [&](const Span& sp) { return sp.text.find(w) != std::string::npos; });
                    };
                    EXPECT_EQ(has("можно увеличить"), !bigger.empty());
                    EXPECT_EQ(has("лишняя —"), allElsewhere);
                    EXPECT_EQ(has(side == Side::Dnf ? "берёт нул" : "берёт единиц"), !zeros.empty());
                    EXPECT_EQ(has("верна"), j.Right());
                }
                // The whole: as «Проверка» says of the form written out and read back.
                const std::string text = LoopsAnswerText(vars, side, loops);
                const AnswerReading read = ReadAnswer(text, vars);
                ASSERT_TRUE(read.ok) << text;
                // With no loops, or when the text reads as a constant, there is no list of terms
                // to compare. Otherwise reading must give back the loops in the order drawn,
                // repeats included.
                if (!loops.empty() && !read.constant) {
                    EXPECT_EQ(read.side, side) << text;
                    EXPECT_EQ(read.terms, loops) << text;
                }
                const Verdict v = CheckAnswer(s, read);
                EXPECT_EQ(check.verdict.kind, v.kind) << text;
                EXPECT_EQ(check.verdict.evidence, v.evidence) << text;
                correct += v.kind == VerdictKind::Correct;
                // Rebuilds the wrong cells from the loops taken together: targets that no loop
                // takes, and opposite values that at least one takes. A cell wrong in two loops is
                // listed once, and the ascending walk gives the order expected of the check.
                WrongCells w;
                for (uint32_t set = 0; set < f.Sets(); ++set) {
                    if (f.At(set) == Value::DontCare)
                        continue;
                    bool in = false;
                    for (const Term& t : loops)
                        in = in || t.Covers(set);
                    if (f.At(set) == target && !in)
                        w.uncovered.push_back(set);
                    if (f.At(set) == other && in)
                        w.covered.push_back(set);
                }
                EXPECT_EQ(check.wrong.uncovered, w.uncovered);
                EXPECT_EQ(check.wrong.covered, w.covered);
                // The expected count keeps one place for the loops even if none is drawn: three
                // loops make 6 blocks, and none makes 4, the same as a single loop.
                const std::vector<Block> blocks = LoopsBlocks(f, check);
                EXPECT_EQ(blocks.size(), 1 + std::max<size_t>(loops.size(), 1) + 1 + 1);
            }
        }
    }
    // Every judgement was met.
    EXPECT_GT(enlarged, 20);
    // The first four counters count loops, and one loop can add to several, such as a redundant
    // one with a wrong cell. `correct` counts whole forms: of the 264 judged, 54 are the solver's
    // own minimum.
    EXPECT_GT(redundant, 20);
    EXPECT_GT(wrong, 20);
    EXPECT_GT(right, 20);
    EXPECT_GT(correct, 5);
}
