// The engine part of the minimisation command, end to end: gluing, primes, cleared
// selection, SearchTups(0), release of the results.
#include "EngineRun.h"
#include "Oracle.h"
#include "Method.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

using namespace zvltest;

namespace {

// Times the same small functions in several ways: Sequence and Random1000 run the engine from Load
// to Release, Plain runs PlainSearch on primes the engine found, and Method runs method::Solve. An
// Input holds a variable count and the values in entry order. The engine's results are shared
// globals (Primes, PrimeCount, TupCount), so they are read after MinimiseAll and before Release,
// and each Load here has its Release before the next one.
const Input kDense{5, {3, 5, 6, 7, 9, 11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 25, 28, 29, 30}};
// The 18 values form a closed ring in which neighbours differ in one bit:
// 0-2-6-7-5-37-36-52-60-62-46-42-43-41-57-49-17-16 and back to 0. The list itself is in ascending
// order, so the ring is not visible in it.
const Input kChain18{6, {0, 2, 5, 6, 7, 16, 17, 36, 37, 41, 42, 43, 46, 49, 52, 57, 60, 62}};
// Also a ring, here listed in ring order: 77 and 205 differ only in bit 7, 205 and 141 only in bit
// 6, and the last value, 76, differs from 77 only in bit 0.
const Input kChain20{8, {77, 205, 141, 173, 175, 239, 111, 127, 63, 59, 57, 121, 249, 251, 250, 254, 252, 124,
                         108, 76}};
// All sets of 5 variables with two or three ones: 10 + 10 = 20 values.
const Input kLayers{5, {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 24, 25, 26, 28}};
const Input kHard30{5, {31, 23, 29, 27, 26, 28, 7, 11, 22, 13, 3, 5, 9, 24, 18, 20, 8, 4, 0, 2}};
const Input kHard24{6, {26, 12, 21, 19, 13, 46, 14, 6, 18, 5, 7, 53, 22, 11, 45, 20, 28, 58, 17, 10}};
// Found by an adversarial search against the earlier search: sparse, all 20 conjunctions,
// just under 127 DNFs.
const Input kHunt8{8, {173, 34, 227, 225, 97, 237, 100, 45, 37, 36, 38, 98, 114, 96, 33, 42, 35, 61, 166, 233}};
// The slowest inputs engine-hunt found against the present search (5 minutes each).
const Input kHunt5{5, {21, 28, 19, 15, 9, 20, 30, 13, 3, 1, 25, 0, 23, 14, 31, 20, 25, 4, 6, 27}};
// 27 is entered twice, so these 20 entries give 19 distinct sets. Keep such repeats: they are part
// of what the engine is timed on.
const Input kHunt6{6, {20, 37, 13, 27, 17, 27, 33, 7, 9, 28, 3, 52, 55, 6, 22, 1, 36, 21, 12, 0}};
const Input kHunt7{7, {83, 112, 41, 102, 19, 119, 21, 118, 117, 27, 108, 15, 13, 11, 92, 115, 110, 5, 85, 36}};
// A second 20-minute run of engine-hunt (seed 11).
const Input kHunt5b{5, {21, 15, 22, 6, 16, 17, 29, 2, 29, 12, 3, 24, 10, 17, 31, 11, 22, 0, 26, 30}};
const Input kHunt6b{6, {32, 19, 28, 1, 33, 36, 30, 4, 17, 34, 25, 51, 62, 12, 16, 48, 5, 63, 59, 8}};
const Input kHunt7b{7, {64, 14, 37, 97, 48, 4, 68, 38, 56, 60, 46, 50, 85, 36, 12, 65, 28, 101, 32, 66}};
const Input kHunt8b{8, {245, 204, 120, 113, 213, 254, 21, 240, 53, 78, 61, 57, 59, 51, 17, 244, 112, 117, 149, 115}};

// The timed loop covers loading and releasing as well as the search, so a change in either shows
// up in the result.
void Sequence(benchmark::State& state, const Input& in)
{
    for (auto _ : state) {
        Load(in);
        MinimiseAll();
        // Reading the count through DoNotOptimize keeps the compiler from treating the result as
        // unused.
        benchmark::DoNotOptimize(TupCount);
        Release();
    }
    // The loop has already released its results, so one more run, outside the timing, supplies the
    // counters.
    Load(in);
    MinimiseAll();
    state.counters["primes"] = PrimeCount;
    state.counters["dnfs"] = TupCount;
    Release();
}

// The walk without pruning, on primes the engine found.
void Plain(benchmark::State& state, const Input& in)
{
    Load(in);
    MinimiseAll();
    // The primes are copied out as mask and value pairs because the search runs after the engine's
    // results are released. The engine's own work stays outside the timing.
    std::vector<std::pair<uint32_t, uint32_t>> primes;
    for (int p = 0; p < PrimeCount; ++p)
        primes.push_back({Primes[p].Mask, Primes[p].Value});
    Release();
    for (auto _ : state) {
        // A new search object for each iteration, so no records carry over from the one before;
        // its construction is timed too.
        PlainSearch s(primes, in.values);
        s.Run();
        benchmark::DoNotOptimize(s.records);
    }
}

// The whole textbook solution (both sides, the dead-end forms, the exact minima) of the
// method module, on the function the input enters.
void Method(benchmark::State& state, const Input& in)
{
    method::Function f;
    f.vars = in.kolPer;
    // Two forms of the input are needed: `entered` keeps the order and the repeats, while f.ones
    // is sorted and free of duplicates. For kHunt6 that is 20 values against 19.
    std::vector<uint32_t> entered(in.values.begin(), in.values.end());
    f.ones = entered;
    std::sort(f.ones.begin(), f.ones.end());
    f.ones.erase(std::unique(f.ones.begin(), f.ones.end()), f.ones.end());
    size_t deadEnds = 0;
    for (auto _ : state) {
        method::Solution s = method::Solve(f, {}, &entered);
        deadEnds = s.dnf.deadEnds.size();
        benchmark::DoNotOptimize(s);
    }
    state.counters["dead_end_dnfs"] = double(deadEnds);
}

std::vector<Input> RandomInputs()
{
    // A fixed seed, and the standard fixes the output of mt19937, so every run times the same
    // 1,000 inputs.
    std::mt19937 rng(1215);
    std::vector<Input> v;
    for (int i = 0; i < 1000; ++i) {
        Input in;
        // The remainder is 0 to 4, which gives 4 to 8 variables.
        in.kolPer = 4 + int(rng() % 5);
        // Values are drawn without checking for repeats. With 4 variables only 16 values exist, so
        // at least four of the 20 entries are repeats.
        for (int k = 0; k < 20; ++k)
            in.values.push_back(rng() % (1u << in.kolPer));
        v.push_back(in);
    }
    return v;
}

// One iteration runs all 1,000 inputs; the counters give the mean and the worst.
void Random1000(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles the
    // iteration count; the inputs are then built only once.
    static const std::vector<Input> inputs = RandomInputs();
    double worst = 0, total = 0;
    long long runs = 0;
    for (auto _ : state) {
        for (const Input& in : inputs) {
            // Each input gets its own clock reading, since the library times only the whole pass
            // and could not show the slowest input.
            auto t0 = std::chrono::steady_clock::now();
            Load(in);
            MinimiseAll();
            Release();
            double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            // The worst single run over all inputs and iterations, so one interruption by the
            // system can raise it.
            worst = std::max(worst, us);
            total += us;
            ++runs;
        }
    }
    // The check avoids dividing by zero when no run took place.
    state.counters["mean_us"] = runs ? total / double(runs) : 0.0;
    state.counters["worst_us"] = worst;
}

}  // namespace

BENCHMARK_CAPTURE(Sequence, dense_group, kDense)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, chain_18, kChain18)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, chain_20, kChain20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, layers, kLayers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hard_30, kHard30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hard_24, kHard24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hunt_8, kHunt8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hunt_5, kHunt5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hunt_6, kHunt6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hunt_7, kHunt7)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hunt_5b, kHunt5b)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hunt_6b, kHunt6b)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hunt_7b, kHunt7b)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sequence, hunt_8b, kHunt8b)->Unit(benchmark::kMicrosecond);
// One pass is 1,000 inputs, so the reported milliseconds read directly as mean microseconds per
// input: 7 ms a pass is 7 µs each.
BENCHMARK(Random1000)->Unit(benchmark::kMillisecond);
// The same inputs as the Sequence runs above, so the two can be compared name by name.
BENCHMARK_CAPTURE(Method, dense_group, kDense)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Method, chain_18, kChain18)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Method, chain_20, kChain20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Method, layers, kLayers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Method, hard_30, kHard30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Method, hard_24, kHard24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Method, hunt_8, kHunt8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Plain, chain_18, kChain18)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Plain, dense_group, kDense)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
