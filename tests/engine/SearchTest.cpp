/*
 * Checks the search for dead-end DNFs: which sets of primes it records and in what order, how it
 * stops at 127, and that it leaves the selection and coverage tables clear. Most tests run Load,
 * MinimiseAll and then inspect the engine's global tables before Release drops them; one calls
 * SearchTups directly after FindPrimes, and the last one works the row and column operations by
 * hand. SearchForceWide is also global, so the test that sets it puts it back to false.
 */
#include "EngineRun.h"

#include <gtest/gtest.h>

using namespace zvltest;

namespace {
std::vector<uint32_t> Values(const std::vector<std::string>& terms)
{
    std::vector<uint32_t> v;
    for (const auto& s : terms)
        v.push_back(TermFromText(s).Value);
    return v;
}

// Must be called before Release: with PrimeCount at 0 the loop has nothing to look at and the
// answer is true.
bool ChoiceAndCoverClear()
{
    for (int p = 0; p < PrimeCount; ++p) {
        if (Choice[p])
            return false;
        for (int c = 0; c < KolKon; ++c)
            if (Cover[p][c])
                return false;
    }
    return true;
}

// The 18-conjunction closed chain over 6 variables: 172 dead-end DNFs, more than are held.
const Input kChain18{6, {0, 2, 5, 6, 7, 16, 17, 36, 37, 41, 42, 43, 46, 49, 52, 57, 60, 62}};
}  // namespace

TEST(Search, DeadEndTablesAreNumberedInSearchOrder)
{
    struct Case {
        int n;
        std::vector<std::string> sdnf;
        std::vector<std::string> primes;
        std::vector<std::vector<int>> tups;
    };
    // Records come in descending lexicographic order of their prime indices, so {1, 2, 5} precedes
    // {0, 3, 4}, and {0, 2, 3, 5} precedes {0, 1, 4, 5}. Entering 11 twice changes neither primes
    // nor records.
    const Case cases[] = {
        {2, {"00", "01", "10", "11"}, {"--"}, {{0}}},
        {2, {"11", "10"}, {"1-"}, {{0}}},
        {2, {"11", "00"}, {"00", "11"}, {{0, 1}}},
        {2, {"11", "11", "00"}, {"00", "11"}, {{0, 1}}},
        {3, {"000", "001", "010", "101", "110", "111"},
         {"00-", "0-0", "-01", "-10", "1-1", "11-"},
         {{1, 2, 5}, {0, 3, 4}, {0, 2, 3, 5}, {0, 1, 4, 5}}},
        {4, {"0000", "0001", "0110", "1001", "1011", "1100", "1101", "1110"},
         {"000-", "-001", "-110", "10-1", "1-01", "110-", "11-0"},
         {{0, 2, 3, 5}, {0, 1, 2, 3, 4, 6}}},
    };
    for (const Case& c : cases) {
        Load({c.n, Values(c.sdnf)});
        MinimiseAll();
        Result r = Read();
        std::vector<std::string> primes;
        for (const TTerm& t : r.primes)
            primes.push_back(TermText(t, c.n));
        EXPECT_EQ(primes, c.primes) << testing::PrintToString(c.sdnf);
        EXPECT_EQ(r.tups, c.tups) << testing::PrintToString(c.sdnf);
        EXPECT_FALSE(r.stopped);
        EXPECT_TRUE(ChoiceAndCoverClear());
        Release();
    }
}

TEST(Search, TermRowsHoldTheSelectedPrimesThenFiller)
{
    Load({3, Values({"000", "001", "010", "101", "110", "111"})});
    MinimiseAll();
    ASSERT_EQ(TupCount, 4);
    const char* want[] = {"00-", "-01", "-10", "11-"};
    // Row 2 is the third record, {0, 2, 3, 5}, written as terms. A row has one slot per prime, six
    // here, so slots 4 and 5 are filler. Mask 0 alone does not identify filler, because the
    // constant 1 has that mask too.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(TermText(TupTerms[2][j], 3), want[j]);
    EXPECT_EQ(TupTerms[2][4].Mask, 0u);
    EXPECT_EQ(TupTerms[2][5].Mask, 0u);
    Release();
    EXPECT_EQ(PrimeCount, 0);
    EXPECT_EQ(TupCount, 0);
    EXPECT_EQ(Primes, nullptr);
    EXPECT_EQ(Cover, nullptr);
    EXPECT_EQ(Choice, nullptr);
    EXPECT_EQ(TupChoices, nullptr);
    EXPECT_EQ(TupTerms, nullptr);
    FreeEngineResults();  // a second release changes nothing
}

TEST(Search, StopsBeforeDnf128AndSaysSo)
{
    for (bool wide : {false, true}) {
        SearchForceWide = wide;
        Load(kChain18);
        MinimiseAll();
        // Each of the 18 neighbouring pairs on the closed chain glues into one prime, and these
        // glue no further.
        EXPECT_EQ(PrimeCount, 18);
        EXPECT_EQ(TupCount, 127);
        EXPECT_EQ(TupStopped, 1);
        EXPECT_TRUE(ChoiceAndCoverClear());
        Release();
        EXPECT_EQ(TupStopped, 0);
    }
    SearchForceWide = false;
}

TEST(Search, StartAtPrimeCountRecordsNothing)
{
    Load({3, Values({"000", "111"})});
    FindPrimes();
    // No prime is left to decide and none is selected, so the conjunctions stay uncovered and
    // there is nothing to record.
    SearchTups(PrimeCount);
    EXPECT_EQ(TupCount, 0);
    EXPECT_TRUE(ChoiceAndCoverClear());
    Release();
}

TEST(Search, TableOperationsOnTheirOwn)
{
    // Case 3: primes 00 and 11 over conjunctions 11 and 00.
    Load({2, {3, 0}});
    // The full run is needed first: it leaves {0, 1} as the record that IsNewCover compares with,
    // and clear tables to mark by hand.
    MinimiseAll();
    ASSERT_EQ(PrimeCount, 2);
    MarkRow(1, KolKon, Primes, SdnfTerms, Cover);  // 11 covers conjunction 0 only
    EXPECT_EQ(Choice[1], 1);
    EXPECT_EQ(Cover[1][0], 1);
    EXPECT_EQ(Cover[1][1], 0);
    EXPECT_EQ(ColumnCovered(0, PrimeCount, Cover), 1);
    EXPECT_EQ(ColumnCovered(1, PrimeCount, Cover), 0);
    EXPECT_EQ(AllCovered(KolKon, PrimeCount, Cover), 0);
    MarkRow(0, KolKon, Primes, SdnfTerms, Cover);
    EXPECT_EQ(AllCovered(KolKon, PrimeCount, Cover), 1);
    EXPECT_EQ(IsNewCover(Choice), 0);  // {0, 1} is recorded
    UnmarkRow(0, KolKon, Cover);
    // {1} leaves conjunction 1 uncovered and still counts as new: IsNewCover looks only for a
    // contained record, so full coverage has to be tested separately with AllCovered.
    EXPECT_EQ(IsNewCover(Choice), 1);  // {1} contains no record
    UnmarkRow(1, KolKon, Cover);
    EXPECT_TRUE(ChoiceAndCoverClear());
    Release();
}
