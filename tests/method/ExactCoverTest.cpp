// The exact cover solver against a plain enumeration of every subset of rows, on random charts
// and on the charts of small symmetric and threshold functions; and the symmetric function of
// eight variables whose ones are the sets of three, four or five ones, whose least cover has
// 336 literals.
#include "Answer.h"
#include "ExactCover.h"
#include "Exercises.h"
#include "HardFamily.h"
#include "Method.h"
#include "PrimeChart.h"
#include "Text.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <thread>

using namespace method;

namespace {

struct Best {
    int literals = INT_MAX, rows = INT_MAX;
};

// Every subset of the rows, by brute force.
Best Enumerate(const CoverProblem& p)
{
    const int R = int(p.rows.size());
    Best best;
    for (uint32_t set = 0; set < (1u << R); ++set) {
        std::vector<char> hit(p.columns, 0);
        int literals = 0, rows = 0;
        for (int r = 0; r < R; ++r)
            if ((set >> r) & 1) {
                ++rows;
                literals += p.literals[r];
                for (int c : p.rows[r])
                    hit[c] = 1;
            }
        if (std::find(hit.begin(), hit.end(), 0) != hit.end())
            continue;
        if (literals < best.literals || (literals == best.literals && rows < best.rows))
            best = {literals, rows};
    }
    return best;
}

void ExpectOptimal(const CoverProblem& p, const CoverResult& got, const Best& want)
{
    ASSERT_TRUE(got.found);
    EXPECT_TRUE(got.proven);
    std::vector<char> hit(p.columns, 0);
    int literals = 0;
    for (int r : got.chosen) {
        literals += p.literals[r];
        for (int c : p.rows[r])
            hit[c] = 1;
    }
    EXPECT_EQ(std::count(hit.begin(), hit.end(), 0), 0) << "not a cover";
    EXPECT_EQ(literals, got.literals);
    EXPECT_EQ(got.literals, want.literals);
    EXPECT_EQ(int(got.chosen.size()), want.rows);
    EXPECT_EQ(got.lowerBound, got.literals);
    EXPECT_TRUE(std::is_sorted(got.chosen.begin(), got.chosen.end()));
}

}  // namespace

TEST(ExactCover, RandomChartsAgainstEnumeration)
{
    Mix rng{7};
    for (int trial = 0; trial < 300; ++trial) {
        CoverProblem p;
        p.columns = 1 + int(rng.Below(12));
        const int R = 1 + int(rng.Below(14));
        for (int r = 0; r < R; ++r) {
            std::vector<int> row;
            for (int c = 0; c < p.columns; ++c)
                if (rng.Below(3) == 0)
                    row.push_back(c);
            p.rows.push_back(row);
            // Few distinct costs: many ties, which the number of rows must break.
            p.literals.push_back(int(rng.Below(3)) * 2);
        }
        for (int c = 0; c < p.columns; ++c)  // every column covered by some row
            p.rows[rng.Below(uint32_t(R))].push_back(c);
        for (auto& row : p.rows) {
            std::sort(row.begin(), row.end());
            row.erase(std::unique(row.begin(), row.end()), row.end());
        }
        SCOPED_TRACE(trial);
        ExpectOptimal(p, SolveExactCover(p), Enumerate(p));
    }
}

TEST(ExactCover, SymmetricAndThresholdChartsAgainstEnumeration)
{
    int checked = 0;
    for (int vars = 3; vars <= 5; ++vars)
        for (uint64_t seed = 1; seed <= 40; ++seed)
            for (const Function& f : {RandomSymmetric(vars, seed), RandomThreshold(vars, seed)})
                for (Side side : {Side::Dnf, Side::Cnf}) {
                    const CoverProblem p = PrimeChart(f, side);
                    if (p.rows.size() > 20 || p.columns == 0)
                        continue;
                    SCOPED_TRACE(testing::Message() << vars << " variables, seed " << seed);
                    ExpectOptimal(p, SolveExactCover(p), Enumerate(p));
                    ++checked;
                }
    EXPECT_GT(checked, 200);
}

TEST(ExactCover, SymmetricThreeToFiveOfEight)
{
    const CoverProblem p = PrimeChart(SymmetricFunction(8, 0b111000), Side::Dnf);
    ASSERT_EQ(p.rows.size(), 560u);  // every term of 3 literals of one polarity and 2 of the other
    const CoverResult r = SolveExactCover(p);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(r.proven);
    EXPECT_EQ(r.literals, 336);
    EXPECT_EQ(r.chosen.size(), 56u);
    EXPECT_EQ(r.lowerBound, 336);
}

TEST(ExactCover, EdgeCases)
{
    CoverProblem none;  // nothing to cover: the empty cover
    const CoverResult r = SolveExactCover(none);
    EXPECT_TRUE(r.found && r.proven);
    EXPECT_TRUE(r.chosen.empty());

    CoverProblem uncovered;
    uncovered.columns = 2;
    uncovered.rows = {{0}};
    uncovered.literals = {1};
    EXPECT_THROW(SolveExactCover(uncovered), std::invalid_argument);
    uncovered.rows = {{0, 2}};
    EXPECT_THROW(SolveExactCover(uncovered), std::invalid_argument);
}

// Solves at once from several threads give each its own answer.
TEST(ExactCover, ConcurrentCalls)
{
    const CoverProblem hard = PrimeChart(SymmetricFunction(7, 0b11100), Side::Dnf);
    const Best want{SolveExactCover(hard).literals, int(SolveExactCover(hard).chosen.size())};
    std::vector<CoverResult> got(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] { got[i] = SolveExactCover(hard); });
    for (auto& t : threads)
        t.join();
    for (const CoverResult& r : got) {
        EXPECT_TRUE(r.proven);
        EXPECT_EQ(r.literals, want.literals);
        EXPECT_EQ(int(r.chosen.size()), want.rows);
    }
}

namespace {

// The cover's rows, checked: ascending, each once, every column hit, its literals summed.
void ExpectValidCover(const CoverProblem& p, const CoverResult& r)
{
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(std::is_sorted(r.chosen.begin(), r.chosen.end()));
    EXPECT_EQ(std::adjacent_find(r.chosen.begin(), r.chosen.end()), r.chosen.end());
    std::vector<char> hit(p.columns, 0);
    int literals = 0;
    for (int row : r.chosen) {
        ASSERT_GE(row, 0);
        ASSERT_LT(row, int(p.rows.size()));
        literals += p.literals[row];
        for (int c : p.rows[row])
            hit[c] = 1;
    }
    EXPECT_EQ(std::count(hit.begin(), hit.end(), 0), 0) << "not a cover";
    EXPECT_EQ(literals, r.literals);
    EXPECT_LE(r.lowerBound, r.literals);
}

}  // namespace

// Out of time: the answer says not proven, its cover is a cover and its bound no more than
// the least cost. A limit of 0 leaves no time for the solver at all (the first cover is the
// answer); on the chart of the symmetric function, whose least cover (336 literals) is known,
// any limit gives a true answer, proven or not; a random chart of 1,600 rows takes far longer
// than seconds to prove, and a limit of 20 ms still gives a cover.
TEST(ExactCover, OutOfTimeTheBestCoverFoundNotProven)
{
    CoverProblem p = PrimeChart(SymmetricFunction(8, 0b111000), Side::Dnf);
    for (double seconds : {0.0, 1e-4, 1e-3, 5e-3, 2e-2}) {
        SCOPED_TRACE(seconds);
        p.seconds = seconds;
        const CoverResult r = SolveExactCover(p);
        ExpectValidCover(p, r);
        EXPECT_GE(r.literals, 336);
        EXPECT_LE(r.lowerBound, 336);
        if (seconds == 0) {
            EXPECT_FALSE(r.proven);
        }
        if (r.proven) {
            EXPECT_EQ(r.literals, 336);
            EXPECT_EQ(r.chosen.size(), 56u);
            EXPECT_EQ(r.lowerBound, 336);
        }
    }
    // A cover given to start from is kept when nothing better is found in time, and one that
    // is no cover is left aside.
    p.seconds = 0;
    std::vector<int> all(p.rows.size());
    for (size_t r = 0; r < all.size(); ++r)
        all[r] = int(r);
    p.start = {all.rbegin(), all.rend()};  // every row, in reverse order
    CoverResult r = SolveExactCover(p);
    ExpectValidCover(p, r);
    EXPECT_FALSE(r.proven);
    EXPECT_LT(r.chosen.size(), p.rows.size());  // the greedy cover is cheaper
    p.start = {0};
    r = SolveExactCover(p);
    ExpectValidCover(p, r);

    Mix rng{11};
    CoverProblem hard;
    hard.columns = 256;
    for (int row = 0; row < 1600; ++row) {
        hard.rows.emplace_back();
        for (int c = 0; c < hard.columns; ++c)
            if (rng.Below(32) == 0)
                hard.rows.back().push_back(c);
        hard.literals.push_back(3 + int(rng.Below(5)));
    }
    for (int c = 0; c < hard.columns; ++c)
        hard.rows[c % hard.rows.size()].push_back(c);
    for (auto& row : hard.rows) {
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
    }
    hard.seconds = 0.02;
    r = SolveExactCover(hard);
    ExpectValidCover(hard, r);
    EXPECT_FALSE(r.proven);
}

// The minimum through the solver with no time: the search's best form (a dead-end form), not
// proven, with a true bound; the check and the key say it is not proven.
TEST(ExactCover, MinimumOutOfTimeIsNotCalledMinimal)
{
    Function f;
    f.vars = 8;
    for (uint32_t set = 0; set < 256; ++set)
        if (const int k = __builtin_popcount(set); k >= 3 && k <= 5)
            f.ones.push_back(set);
    Limits tiny;
    tiny.solverSeconds = 1e-9;
    const SideSolution s = SolveSide(f, Side::Dnf, tiny);
    EXPECT_TRUE(s.minimumBySolver);
    EXPECT_FALSE(s.minimumProven);
    EXPECT_GE(s.minimumLiterals, 336);
    EXPECT_LE(s.minimumLowerBound, 336);
    EXPECT_EQ(s.minimumLiterals, s.Literals(s.minimum));
    // The best form found covers every one and is a dead-end form.
    const FormRelation rel = RelateForm(s, [&] {
        std::vector<Term> form;
        for (int p : s.minimum)
            form.push_back(s.primes[size_t(p)]);
        return form;
    }());
    EXPECT_TRUE(rel.redundant.empty());
    EXPECT_NE(rel.deadEnd, -1);
    // What the check and the key say of it: not proven, never minimal.
    Solution whole;
    whole.function = f;
    whole.dnf = s;
    whole.cnf = SolveSide(f, Side::Cnf, tiny);
    const Verdict v = CheckAnswer(whole, FormText(s, s.minimum));
    EXPECT_EQ(v.kind, VerdictKind::Unproven) << VerdictLine(v);
    const std::string key = writers::BlocksText(KeyBlocks(whole));
    EXPECT_NE(key.find("Лучшая найденная ДНФ (минимальность не доказана): "), std::string::npos) << key;
    EXPECT_EQ(key.find("Минимальная ДНФ"), std::string::npos) << key;
}
