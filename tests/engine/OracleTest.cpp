// The engine against independent answers: prime implicants by enumeration, dead-end DNFs
// by the walk transcribed without pruning.
#include "EngineRun.h"
#include "Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

using namespace zvltest;

namespace {

struct Stats {
    int compared = 0;
    int skipped = 0;
    int stopped = 0;
};

// Runs the engine on the input and checks everything against the oracles. Returns false
// when the plain walk ran out of budget and the records were not compared.
bool Check(const Input& in, long long budget, Stats& stats)
{
    std::string what = std::to_string(in.kolPer) + "|" + testing::PrintToString(in.values);
    Load(in);
    MinimiseAll();

    // Prime implicants, as a set.
    std::set<std::pair<uint32_t, uint32_t>> got;
    for (int p = 0; p < PrimeCount; ++p)
        got.insert({Primes[p].Mask, Primes[p].Value});
    EXPECT_EQ(got.size(), size_t(PrimeCount)) << what;
    EXPECT_EQ(got, BrutePrimes(in.kolPer, in.values)) << what;

    // Selection and coverage table are clear again.
    for (int p = 0; p < PrimeCount; ++p) {
        EXPECT_EQ(Choice[p], 0) << what;
        for (int c = 0; c < KolKon; ++c)
            EXPECT_EQ(Cover[p][c], 0) << what;
    }

    Result r = Read();
    EXPECT_GE(r.tups.size(), 1u) << what;
    EXPECT_LE(r.tups.size(), 127u) << what;
    for (size_t d = 0; d < r.tups.size(); ++d) {
        const auto& t = r.tups[d];
        // Covers every conjunction.
        for (int c = 0; c < KolKon; ++c) {
            bool covered = false;
            for (int p : t)
                covered |= (Primes[p].Mask & SdnfTerms[c].Value) == Primes[p].Value;
            EXPECT_TRUE(covered) << what << " DNF " << d + 1 << " conj " << c;
        }
        // Descending lexicographic order; no record contains another.
        if (d > 0) {
            EXPECT_TRUE(std::lexicographical_compare(t.begin(), t.end(), r.tups[d - 1].begin(),
                                                     r.tups[d - 1].end()))
                << what << " DNF " << d + 1;
        }
        for (size_t e = 0; e < r.tups.size(); ++e) {
            if (e != d) {
                EXPECT_FALSE(std::includes(t.begin(), t.end(), r.tups[e].begin(), r.tups[e].end()))
                    << what << " DNF " << d + 1 << " contains " << e + 1;
            }
        }
        // Term rows: the selected primes ascending, then filler.
        for (size_t j = 0; j < size_t(PrimeCount); ++j) {
            if (j < t.size()) {
                EXPECT_EQ(TupTerms[d][j].Mask, Primes[t[j]].Mask) << what;
                EXPECT_EQ(TupTerms[d][j].Value, Primes[t[j]].Value) << what;
            } else {
                EXPECT_EQ(TupTerms[d][j].Mask, 0u) << what;
            }
        }
    }

    std::vector<std::pair<uint32_t, uint32_t>> primes;
    for (const TTerm& t : r.primes)
        primes.push_back({t.Mask, t.Value});
    PlainSearch plain(primes, in.values, 127, budget);
    plain.Run();
    bool compared = !plain.outOfBudget;
    if (compared) {
        EXPECT_EQ(r.tups, plain.records) << what;
        EXPECT_EQ(r.stopped, plain.stopped) << what;
        EXPECT_TRUE(plain.ChoiceAndCoverClear());
        ++stats.compared;
        stats.stopped += plain.stopped;
    } else {
        ++stats.skipped;
    }
    Release();
    return compared;
}

}  // namespace

TEST(Oracle, EveryFunctionOfTwoAndThreeVariables)
{
    Stats stats;
    for (int n : {2, 3}) {
        const uint32_t functions = 1u << (1u << n);
        for (uint32_t f = 1; f < functions; ++f) {
            std::vector<uint32_t> values;
            for (uint32_t m = 0; m < (1u << n); ++m)
                if ((f >> m) & 1)
                    values.push_back(m);
            Check({n, values}, -1, stats);
            // The same function entered in reverse order, with its first conjunction twice.
            std::vector<uint32_t> rev(values.rbegin(), values.rend());
            rev.push_back(values.front());
            if (rev.size() >= 2)
                Check({n, rev}, -1, stats);
        }
    }
    EXPECT_EQ(stats.skipped, 0);
}

namespace {
void RandomRun(bool wide, int count, unsigned seed)
{
    SearchForceWide = wide;
    std::mt19937 rng(seed);
    Stats stats;
    for (int run = 0; run < count; ++run) {
        // Half of the inputs anywhere in the accepted sizes, half dense: many conjunctions
        // over few variables give many primes and the longest walks.
        bool dense = run % 2;
        int n = dense ? 5 + int(rng() % 2) : 4 + int(rng() % 5);
        int k = dense ? 16 + int(rng() % 5) : 2 + int(rng() % 19);
        std::vector<uint32_t> values;
        for (int i = 0; i < k; ++i) {
            // Now and then repeat an earlier conjunction.
            if (!values.empty() && rng() % 8 == 0)
                values.push_back(values[rng() % values.size()]);
            else
                values.push_back(rng() % (1u << n));
        }
        Check({n, values}, 2'000'000, stats);
        if (::testing::Test::HasFailure())
            break;
    }
    SearchForceWide = false;
    std::printf("random: %d compared, %d over the plain walk's budget, %d stopped at 127\n",
                stats.compared, stats.skipped, stats.stopped);
    EXPECT_GE(stats.compared, count * 9 / 10);
}

// Closed chains over n variables: each conjunction differs in one variable from exactly
// two others, its neighbours on the chain. They give many dead-end DNFs and reach the stop.
std::vector<uint32_t> Chain(std::mt19937& rng, int n, int len)
{
    auto adjacent = [](uint32_t a, uint32_t b) { return std::popcount(a ^ b) == 1; };
    for (;;) {
        std::vector<uint32_t> v{uint32_t(rng() % (1u << n))};
        for (int tries = 0; int(v.size()) < len && tries < 200; ++tries) {
            uint32_t next = v.back() ^ (1u << (rng() % n));
            bool ok = true;
            for (size_t i = 0; i + 1 < v.size() && ok; ++i)
                ok = v[i] != next && (!adjacent(v[i], next) || (i == 0 && int(v.size()) == len - 1));
            ok = ok && next != v.back();
            if (ok)
                v.push_back(next);
        }
        if (int(v.size()) == len && adjacent(v.front(), v.back()))
            return v;
    }
}

void ChainRun(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    Stats stats;
    for (int run = 0; run < count; ++run) {
        int n = 6 + int(rng() % 3);  // a closed chain of 20 needs 6 variables
        int len = 12 + 2 * int(rng() % 5);
        std::vector<uint32_t> values = Chain(rng, n, len);
        std::shuffle(values.begin(), values.end(), rng);
        if (rng() % 4 == 0)
            values.push_back(values[rng() % values.size()]);
        Check({n, values}, 50'000'000, stats);
        if (::testing::Test::HasFailure())
            break;
    }
    std::printf("chains: %d compared, %d over budget, %d stopped at 127\n", stats.compared,
                stats.skipped, stats.stopped);
    EXPECT_GE(stats.compared, count * 8 / 10);
    EXPECT_GE(stats.stopped, 1);
}
}  // namespace

// SearchTups(start) over a selection made beforehand extends it and leaves it as it was.
TEST(Oracle, SearchFromASelection)
{
    std::mt19937 rng(99);
    int compared = 0;
    for (int run = 0; run < 400; ++run) {
        int n = 3 + int(rng() % 4);
        int k = 2 + int(rng() % 12);
        std::vector<uint32_t> values;
        for (int i = 0; i < k; ++i)
            values.push_back(rng() % (1u << n));
        Load({n, values});
        FindPrimes();
        int start = int(rng() % (PrimeCount + 1));
        std::vector<int> selected;
        for (int p = 0; p < start; ++p)
            if (rng() % 3 == 0) {
                selected.push_back(p);
                MarkRow(uint8_t(p), KolKon, Primes, SdnfTerms, Cover);
            }
        std::vector<std::vector<uint8_t>> coverBefore;
        for (int p = 0; p < PrimeCount; ++p)
            coverBefore.emplace_back(Cover[p], Cover[p] + KolKon);
        std::vector<uint8_t> choiceBefore(Choice, Choice + PrimeCount);
        SearchTups(uint8_t(start));

        std::vector<std::pair<uint32_t, uint32_t>> primes;
        for (int p = 0; p < PrimeCount; ++p)
            primes.push_back({Primes[p].Mask, Primes[p].Value});
        PlainSearch plain(primes, values);
        plain.RunFrom(start, selected);
        EXPECT_EQ(Read().tups, plain.records) << n << "|" << testing::PrintToString(values) << " from " << start;
        EXPECT_EQ(std::vector<uint8_t>(Choice, Choice + PrimeCount), choiceBefore);
        for (int p = 0; p < PrimeCount; ++p)
            EXPECT_EQ(std::vector<uint8_t>(Cover[p], Cover[p] + KolKon), coverBefore[p]);
        ++compared;
        Release();
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(compared, 400);
}

// Inputs an adversarial search found slow (sparse, all 20 conjunctions, many DNFs), on both
// search paths, against the walk without any budget.
TEST(Oracle, SlowInputsFoundByAdversarialSearch)
{
    const Input inputs[] = {
        {8, {173, 34, 227, 225, 97, 237, 100, 45, 37, 36, 38, 98, 114, 96, 33, 42, 35, 61, 166, 233}},
        {5, {21, 28, 19, 15, 9, 20, 30, 13, 3, 1, 25, 0, 23, 14, 31, 20, 25, 4, 6, 27}},
        {6, {20, 37, 13, 27, 17, 27, 33, 7, 9, 28, 3, 52, 55, 6, 22, 1, 36, 21, 12, 0}},
        {7, {83, 112, 41, 102, 19, 119, 21, 118, 117, 27, 108, 15, 13, 11, 92, 115, 110, 5, 85, 36}},
        {8, {228, 216, 151, 92, 223, 86, 205, 94, 237, 77, 105, 230, 236, 118, 214, 116, 108, 244, 76, 102}},
        {5, {21, 15, 22, 6, 16, 17, 29, 2, 29, 12, 3, 24, 10, 17, 31, 11, 22, 0, 26, 30}},
        {6, {32, 19, 28, 1, 33, 36, 30, 4, 17, 34, 25, 51, 62, 12, 16, 48, 5, 63, 59, 8}},
        {7, {64, 14, 37, 97, 48, 4, 68, 38, 56, 60, 46, 50, 85, 36, 12, 65, 28, 101, 32, 66}},
        {8, {245, 204, 120, 113, 213, 254, 21, 240, 53, 78, 61, 57, 59, 51, 17, 244, 112, 117, 149, 115}},
    };
    for (bool wide : {false, true}) {
        SearchForceWide = wide;
        Stats stats;
        for (const Input& in : inputs)
            EXPECT_TRUE(Check(in, -1, stats));
    }
    SearchForceWide = false;
}

TEST(Oracle, SeededRandomInputs) { RandomRun(false, 3000, 20261215); }
TEST(Oracle, SeededRandomInputsOnTheWidePath) { RandomRun(true, 500, 77); }
TEST(Oracle, SeededChains) { ChainRun(60, 4242); }
