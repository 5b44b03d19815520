// The textbook method module: the whole solution (method::Solve — both sides, the capped
// lists of dead-end forms, the exact minima) on seeded random functions and on the slowest
// functions method-hunt found.
//
// Random functions: for n variables, a shuffle of the 2^n sets driven by SplitMix64 from the
// seed (Fisher–Yates, j = the high 32 bits times i + 1, shifted down by 32); the first `ones`
// sets of the shuffle are the ones, the next `dontCares` the don't-cares. The mapping is this
// file's own, so the functions are the same with any compiler and library.
//
// A sample benchmark solves the functions of seeds 1…1000 in each iteration; its counters are
// the mean, median and worst time of one function and which seed gave the worst. Those times are
// the CPU time of this thread: waiting for a processor is left out, but other work on the
// machine still slows it through shared caches, so on a busy machine compare instruction
// counts (valgrind --tool=callgrind) instead. The Time column is the wall time of the whole
// pass. Goals: 8 variables, median ≤ 50 ms and worst ≤ 500 ms; up to 6 variables, ≤ 5 ms.
#include "FunctionText.h"
#include "HuntFunctions.h"
#include "Method.h"
#include "SplitMix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Shape {
    int vars, ones, dontCares;
};

method::Function RandomFunction(const Shape& shape, uint64_t seed)
{
    Mix rng{seed};
    const uint32_t N = 1u << shape.vars;
    std::vector<uint32_t> order(N);
    for (uint32_t i = 0; i < N; ++i)
        order[i] = i;
    for (uint32_t i = N - 1; i > 0; --i)
        std::swap(order[i], order[rng.Below(i + 1)]);
    method::Function f;
    f.vars = shape.vars;
    f.ones.assign(order.begin(), order.begin() + shape.ones);
    f.dontCares.assign(order.begin() + shape.ones, order.begin() + shape.ones + shape.dontCares);
    std::sort(f.ones.begin(), f.ones.end());
    std::sort(f.dontCares.begin(), f.dontCares.end());
    return f;
}

double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Where a side ran into a limit: a minimum not proven, a list not in order.
int Unproven(const method::Solution& s) { return !s.dnf.minimumProven + !s.cnf.minimumProven; }
int Unordered(const method::Solution& s) { return !s.dnf.deadEndsInOrder + !s.cnf.deadEndsInOrder; }
int BySolver(const method::Solution& s) { return s.dnf.minimumBySolver + s.cnf.minimumBySolver; }

constexpr int kSample = 1000;

// One iteration solves the functions of seeds 1…1000; a function's time is the least over
// the iterations.
void Sample(benchmark::State& state, Shape shape)
{
    std::vector<method::Function> functions;
    for (int i = 1; i <= kSample; ++i)
        functions.push_back(RandomFunction(shape, uint64_t(i)));
    std::vector<double> ms(functions.size(), 1e300);
    int unproven = 0, unordered = 0, bySolver = 0;
    for (auto _ : state) {
        unproven = unordered = bySolver = 0;
        for (size_t i = 0; i < functions.size(); ++i) {
            const double t0 = CpuMs();
            method::Solution s = method::Solve(functions[i]);
            const double t = CpuMs() - t0;
            benchmark::DoNotOptimize(s);
            ms[i] = std::min(ms[i], t);
            unproven += Unproven(s);
            unordered += Unordered(s);
            bySolver += BySolver(s);
        }
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double t : ms)
        total += t;
    const size_t worst = size_t(std::max_element(ms.begin(), ms.end()) - ms.begin());
    state.counters["mean_ms"] = total / double(ms.size());
    state.counters["median_ms"] = (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / 2;
    state.counters["worst_ms"] = ms[worst];
    state.counters["worst_seed"] = double(worst + 1);
    state.counters["unproven"] = unproven;    // sides whose minimum was not proven
    state.counters["unordered"] = unordered;  // sides whose list is not the start of the order
    state.counters["by_solver"] = bySolver;   // sides whose minimum the search left to the solver
}

void Solve(benchmark::State& state, const method::Function& f)
{
    for (auto _ : state) {
        method::Solution s = method::Solve(f);
        benchmark::DoNotOptimize(s);
    }
    const method::Solution s = method::Solve(f);
    state.counters["dnf_primes"] = double(s.dnf.primes.size());
    state.counters["cnf_primes"] = double(s.cnf.primes.size());
    state.counters["dnf_dead_ends"] = double(s.dnf.deadEndCount);
    state.counters["cnf_dead_ends"] = double(s.cnf.deadEndCount);
    state.counters["unproven"] = Unproven(s);
    state.counters["by_solver"] = BySolver(s);
}

void Seeded(benchmark::State& state, Shape shape, uint64_t seed) { Solve(state, RandomFunction(shape, seed)); }

// A function as --solve reads it.
void Named(benchmark::State& state, const char* text)
{
    const method::FunctionReading r = method::ReadFunctionText(text);
    if (!r.ok) {
        state.SkipWithError(("unreadable function: " + r.message).c_str());
        return;
    }
    Solve(state, r.function);
}

constexpr Shape k8Half{8, 128, 0}, k8Dc{8, 96, 64};
constexpr Shape k6Half{6, 32, 0}, k6Dc{6, 24, 16}, k5Half{5, 16, 0}, k5Dc{5, 12, 8};

}  // namespace

// A pass over 1,000 functions of 8 variables takes about half a minute: one pass, whatever
// --benchmark_repetitions says.
// 8 variables, 128 ones.
BENCHMARK_CAPTURE(Sample, n8_128_ones, k8Half)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK_CAPTURE(Seeded, n8_128_ones_seed1, k8Half, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seeded, n8_128_ones_seed2, k8Half, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seeded, n8_128_ones_seed3, k8Half, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seeded, n8_128_ones_seed16, k8Half, 16)->Unit(benchmark::kMillisecond);  // the sample's slowest
// 8 variables, 96 ones and 64 don't-cares.
BENCHMARK_CAPTURE(Sample, n8_96_ones_64_dc, k8Dc)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK_CAPTURE(Seeded, n8_96_ones_64_dc_seed1, k8Dc, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seeded, n8_96_ones_64_dc_seed2, k8Dc, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seeded, n8_96_ones_64_dc_seed3, k8Dc, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seeded, n8_96_ones_64_dc_seed426, k8Dc, 426)->Unit(benchmark::kMillisecond);  // among the sample's slowest
// 5 and 6 variables: half the sets ones; or 3/8 ones and 1/4 don't-cares. Three passes: a function's
// time is its least, so a pause of the machine in one pass does not count.
BENCHMARK_CAPTURE(Sample, n5_16_ones, k5Half)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Sample, n5_12_ones_8_dc, k5Dc)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Sample, n6_32_ones, k6Half)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Sample, n6_24_ones_16_dc, k6Dc)->Unit(benchmark::kMillisecond)->Iterations(3);
// The slowest of the samples of 6 variables.
BENCHMARK_CAPTURE(Seeded, n6_32_ones_seed756, k6Half, 756)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seeded, n6_24_ones_16_dc_seed391, k6Dc, 391)->Unit(benchmark::kMillisecond);
// Found by method-hunt.
BENCHMARK_CAPTURE(Named, hunt_8_free, kHunt8Free)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Named, hunt_8_dc, kHunt8Dc)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Named, hunt_8_half, kHunt8Half)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Named, hunt_6_free, kHunt6Free)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Named, hunt_6_free_2, kHunt6Free2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Named, hunt_6_dc, kHunt6Dc)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Named, hunt_7_free, kHunt7Free)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Named, hunt_8_free_2, kHunt8Free2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
