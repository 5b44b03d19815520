/*
 * Drives the gluing stage step by step and compares the primes, their groups, the pass count and
 * the sizes of intermediate levels with written-out answers or with BrutePrimes. The steps run in
 * a fixed order: Load, AllocGluing, GlueAll, CountPrimes, CopyPrimes, then FreeGluing and Release,
 * with results read before the tables go. The level tests point GluePassHook at RecordLevel, which
 * appends to the shared `levels`; they clear that vector before a run and set the hook back to
 * null afterwards.
 */
#include "EngineRun.h"
#include "Oracle.h"

#include <gtest/gtest.h>

#include <map>

using namespace zvltest;

namespace {

std::vector<uint32_t> Values(const std::vector<std::string>& terms)
{
    std::vector<uint32_t> v;
    for (const auto& s : terms)
        v.push_back(TermFromText(s).Value);
    return v;
}

struct GlueRun {
    std::vector<std::string> primes;
    std::vector<int> primeGroups;
    int passes = 0;
};

GlueRun Glue(int kolPer, const std::vector<uint32_t>& values)
{
    Load({kolPer, values});
    AllocGluing();
    GlueAll();
    CountPrimes();
    CopyPrimes();
    GlueRun r;
    r.passes = GluePasses;
    // After the last pass the group rows hold the primes, so repeating each group's number by its
    // size gives a list parallel to `primes`: sizes 1, 0, 2 give 0, 2, 2.
    for (int g = 0; g < GroupCount; ++g)
        for (int s = 0; s < GroupSizes[g]; ++s)
            r.primeGroups.push_back(g);
    for (int p = 0; p < PrimeCount; ++p)
        r.primes.push_back(TermText(Primes[p], kolPer));
    FreeGluing();
    Release();
    return r;
}

// Group sizes of every new level, before its duplicates are removed.
std::vector<std::vector<int>> levels;
// Runs once per pass, so entry 0 is the level made by the first pass, not the entered
// conjunctions.
void RecordLevel(uint8_t)
{
    std::vector<int> sizes;
    for (int g = 0; g < GroupCount; ++g)
        sizes.push_back(GroupSizes[g]);
    levels.push_back(sizes);
}

}  // namespace

TEST(Gluing, PrimesComeInGroupOrderAndInputOrder)
{
    struct Case {
        int n;
        std::vector<std::string> sdnf;
        std::vector<std::string> primes;
        int passes;
    };
    // `passes` includes the final pass that glues nothing: 11 and 10 glue in pass 1 and pass 2
    // finds no pair, hence 2. The two six-word cases are one function entered in opposite orders;
    // their primes stay in group order but swap places within a group.
    const Case cases[] = {
        {2, {"11", "10"}, {"1-"}, 2},
        {3, {"101", "101", "101", "100"}, {"10-"}, 2},
        {3, {"000", "001", "010", "011"}, {"0--"}, 3},
        {3, {"000", "011", "101", "110"}, {"000", "011", "101", "110"}, 1},
        {3, {"111", "111", "111"}, {"111"}, 1},
        {3, {"111", "110"}, {"11-"}, 2},
        {3, {"000", "001", "010", "101", "110", "111"}, {"00-", "0-0", "-01", "-10", "1-1", "11-"}, 2},
        {3, {"111", "110", "101", "010", "001", "000"}, {"0-0", "00-", "-10", "-01", "11-", "1-1"}, 2},
        {2, {"00", "01", "10", "11"}, {"--"}, 3},
        {3, {"111", "000", "001", "010", "011", "100", "101", "110"}, {"---"}, 4},
        {4, {"0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111", "1000", "1001", "1010",
             "1011", "1100", "1101", "1110", "1111"},
         {"----"}, 5},
    };
    for (const Case& c : cases) {
        GlueRun r = Glue(c.n, Values(c.sdnf));
        EXPECT_EQ(r.primes, c.primes) << testing::PrintToString(c.sdnf);
        EXPECT_EQ(r.passes, c.passes) << testing::PrintToString(c.sdnf);
    }
}

TEST(Gluing, ConstantOneIsOneTermWithoutLiteralsInGroupZero)
{
    GlueRun r = Glue(2, {3, 0, 2, 1});
    ASSERT_EQ(r.primes.size(), 1u);
    EXPECT_EQ(r.primeGroups, std::vector<int>{0});
    // Glue has already released its tables, so the function is loaded again to look at Primes
    // itself.
    Load({2, {3, 0, 2, 1}});
    MinimiseAll();
    EXPECT_EQ(Primes[0].Mask, 0u);
    EXPECT_EQ(Primes[0].Value, 0u);
    Release();
}

TEST(Gluing, LevelSizesBeforeDuplicateRemoval)
{
    GluePassHook = RecordLevel;
    // All 16 conjunctions of 4 variables: the second pass fills groups 0, 1, 2 with 12, 24, 12.
    levels.clear();
    std::vector<uint32_t> all;
    for (uint32_t v = 0; v < 16; ++v)
        all.push_back(v);
    Glue(4, all);
    ASSERT_GE(levels.size(), 2u);
    // A square of the 4-cube is reached from two pairs of opposite edges, so it appears twice
    // here: 6 choices of the two free variables, times 1, 2, 1 ways to place the fixed ones, times
    // 2.
    EXPECT_EQ(levels[1], (std::vector<int>{12, 24, 12, 0, 0}));

    // The dense group: 21 and 15 after the first pass, 36 into group 2 on the second.
    levels.clear();
    GlueRun r = Glue(5, {3, 5, 6, 7, 9, 11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 25, 28, 29, 30});
    GluePassHook = nullptr;
    // The third entry comes from the pass that glues nothing; the 36 terms before it are the 18
    // primes, twice each.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0], (std::vector<int>{0, 0, 21, 15, 0, 0}));
    EXPECT_EQ(levels[1], (std::vector<int>{0, 0, 36, 0, 0, 0}));
    EXPECT_EQ(r.primes.size(), 18u);
    for (const auto& p : r.primes)
        EXPECT_EQ(std::count(p.begin(), p.end(), '-'), 2) << p;
}

TEST(Gluing, FullRowGrowsKeepingItsTermsInOrder)
{
    // 60 copies land in one group before duplicates go.
    std::vector<uint32_t> v(60, 5u);
    // 4 is 100, the one neighbour of 101 here, so the run still has something to glue once the
    // copies are gone.
    v[59] = 4u;
    Load({3, v});
    AllocGluing();
    SortIntoGroups();
    EXPECT_EQ(GroupSizes[2], 59);
    EXPECT_EQ(GroupSizes[1], 1);
    EXPECT_GE(GroupRowCapacity(2), 59u);
    for (int s = 0; s < 59; ++s)
        EXPECT_EQ(Groups[2][s].Value, 5u);
    FreeGluing();
    Release();
    GlueRun r = Glue(3, v);
    EXPECT_EQ(r.primes, std::vector<std::string>{"10-"});
}

TEST(Gluing, PassThatProducesMoreThanARowHolds)
{
    // All 70 words of 7 variables with three or four ones: the first pass puts 140 terms
    // into group 3.
    std::vector<uint32_t> v;
    for (uint32_t w = 0; w < 128; ++w)
        if (std::popcount(w) == 3 || std::popcount(w) == 4)
            v.push_back(w);
    GluePassHook = RecordLevel;
    levels.clear();
    Load({7, v});
    AllocGluing();
    GlueAll();
    CountPrimes();
    CopyPrimes();
    GluePassHook = nullptr;
    // 35 words have three ones, and each has 4 neighbours with four ones: 35 * 4 = 140 glued
    // terms, which keep three ones and so land in group 3.
    EXPECT_EQ(levels[0][3], 140);
    std::set<std::pair<uint32_t, uint32_t>> got;
    for (int p = 0; p < PrimeCount; ++p)
        got.insert({Primes[p].Mask, Primes[p].Value});
    EXPECT_EQ(got, BrutePrimes(7, v));
    FreeGluing();
    Release();
}
