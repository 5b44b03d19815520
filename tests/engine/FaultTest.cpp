// Failed allocations inside the engine: every allocation point of a minimisation made to
// fail in turn; counts that would pass 255 raise a clear error.
#include "EngineRun.h"
#include "FaultInjection.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zvltest;

namespace {

bool NothingHeld()
{
    return !Groups && !NextGroups && !Merged && !GroupSizes && !NextGroupSizes && !Primes && !Cover &&
           !Choice && !TupChoices && !TupTerms && PrimeCount == 0 && TupCount == 0 && TupStopped == 0;
}

struct Named {
    const char* name;
    Input in;
};

const Named kInputs[] = {
    {"case 5", {3, {0, 1, 2, 5, 6, 7}}},
    {"constant 1", {2, {0, 1, 2, 3}}},
    {"chain 18", {6, {0, 2, 5, 6, 7, 16, 17, 36, 37, 41, 42, 43, 46, 49, 52, 57, 60, 62}}},
};

}  // namespace

TEST(Faults, EveryAllocationOfAMinimisationFailsCleanly)
{
    for (const Named& n : kInputs) {
        const Result want = Minimise(n.in);
        long long points = 0;
        for (long long k = 1;; ++k) {
            Load(n.in);
            FaultInjection::Arm(k);
            bool failed = false;
            try {
                MinimiseAll();
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            FaultInjection::Disarm();
            if (!failed) {
                points = k - 1;
                Release();
                break;
            }
            ASSERT_TRUE(NothingHeld()) << n.name << " at point " << k;
            // The entered function is kept and the next run gives the right answer.
            MinimiseAll();
            Result got = Read();
            EXPECT_EQ(got.primes.size(), want.primes.size()) << n.name << " after point " << k;
            ASSERT_EQ(got.tups, want.tups) << n.name << " after point " << k;
            EXPECT_EQ(got.stopped, want.stopped);
            Release();
        }
        EXPECT_GT(points, 5) << n.name;
        std::printf("%s: %lld allocation points, each survived\n", n.name, points);
    }
}

TEST(Faults, CountsPast255RaiseAClearError)
{
    // Every word of 8 variables with four or five ones: 126 conjunctions, 280 primes.
    Input in{8, {}};
    for (uint32_t v = 0; v < 256; ++v) {
        int ones = __builtin_popcount(v);
        if (ones == 4 || ones == 5)
            in.values.push_back(v);
    }
    ASSERT_EQ(in.values.size(), 126u);
    Load(in);
    try {
        MinimiseAll();
        FAIL() << "found " << int(PrimeCount) << " primes";
    } catch (const std::length_error& e) {
        EXPECT_NE(std::string(e.what()).find("255"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(NothingHeld());
    Release();

    // No row past 255 but more than 255 terms in all: the prime count overflows.
    KolPer = 8;
    KolKon = 0;
    GroupCount = 9;
    AllocGluing();
    for (int g = 0; g < 9; ++g)
        GroupSizes[g] = 30;  // 270 terms in all, none above its row's 50 slots
    EXPECT_THROW(CountPrimes(), std::length_error);
    FreeGluing();
    FreeEngineResults();
    EXPECT_TRUE(NothingHeld());
}
