// Functions hard for the minimum search, the whole solution (method::Solve: both sides, the
// dead-end lists, the minima) with the exact solver behind the search and without it:
// symmetric functions of 7 and 8 variables (the ones are the sets whose number of ones lies in
// a seeded random set of weights), threshold functions of 7 and 8 variables (seeded weights
// 1..9 and threshold), random functions of 8 variables in the shape method-hunt starts from
// (3/8 ones, 1/4 don't-cares), 50 seeds each, and the functions method-hunt found.
//
// A kind's benchmark solves each function once per iteration; its counters are the median
// and worst CPU time of one function (this thread's, the least over the iterations), the
// seed of the worst, the sides whose minimum is unproven and the sides whose minimum the
// search left to the solver. Goal: every minimum proven; median ≤ 20 ms, worst ≤ 1 s.
#include "FunctionText.h"
#include "HardFamily.h"
#include "HuntFunctions.h"
#include "Method.h"
#include "SplitMix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kSeeds = 50;

double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

method::Function HuntShape(int vars, uint64_t seed)
{
    Mix rng{seed};
    method::Function f;
    f.vars = vars;
    for (uint32_t x = 0; x < (1u << vars); ++x) {
        const uint32_t r = rng.Below(8);
        if (r < 3)
            f.ones.push_back(x);
        else if (r < 5)
            f.dontCares.push_back(x);
    }
    return f;
}

std::vector<method::Function> Hunted()
{
    std::vector<method::Function> out;
    for (const char* text : {kHunt8Free, kHunt8Dc, kHunt8Half, kHunt6Free, kHunt6Free2, kHunt6Dc, kHunt7Free, kHunt8Free2})
        out.push_back(method::ReadFunctionText(text).function);
    return out;
}

void Kind(benchmark::State& state, std::function<method::Function(uint64_t)> make, bool solver)
{
    std::vector<method::Function> functions = make ? std::vector<method::Function>{} : Hunted();
    for (int i = 1; make && i <= kSeeds; ++i)
        functions.push_back(make(uint64_t(i)));
    method::Limits limits;
    if (!solver)
        limits.solverSeconds = 0;
    std::vector<double> ms(functions.size(), 1e300);
    int unproven = 0, bySolver = 0;
    for (auto _ : state) {
        unproven = bySolver = 0;
        for (size_t i = 0; i < functions.size(); ++i) {
            const double t0 = CpuMs();
            method::Solution s = method::Solve(functions[i], limits);
            ms[i] = std::min(ms[i], CpuMs() - t0);
            benchmark::DoNotOptimize(s);
            unproven += !s.dnf.minimumProven + !s.cnf.minimumProven;
            bySolver += s.dnf.minimumBySolver + s.cnf.minimumBySolver;
        }
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const size_t worst = size_t(std::max_element(ms.begin(), ms.end()) - ms.begin());
    state.counters["median_ms"] = (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / 2;
    state.counters["worst_ms"] = ms[worst];
    state.counters["worst_seed"] = double(worst + 1);
    state.counters["unproven"] = unproven;
    state.counters["by_solver"] = bySolver;
}

// The symmetric function of 8 variables whose ones are the sets of 3, 4 or 5 ones: 560 prime
// implicants a side, none in the core. Goal: the whole solution within 1 s.
void Weights345(benchmark::State& state)
{
    method::Function f;
    f.vars = 8;
    for (uint32_t set = 0; set < 256; ++set)
        if (const int n = std::popcount(set); n >= 3 && n <= 5)
            f.ones.push_back(set);
    int unproven = 0;
    for (auto _ : state) {
        const method::Solution s = method::Solve(f);
        unproven = !s.dnf.minimumProven + !s.cnf.minimumProven;
        state.counters["literals"] = s.dnf.minimumLiterals;
    }
    state.counters["unproven"] = unproven;
}

method::Function Sym7(uint64_t seed) { return RandomSymmetric(7, seed); }
method::Function Sym8(uint64_t seed) { return RandomSymmetric(8, seed); }
method::Function Thr7(uint64_t seed) { return RandomThreshold(7, seed); }
method::Function Thr8(uint64_t seed) { return RandomThreshold(8, seed); }
method::Function Free8(uint64_t seed) { return HuntShape(8, seed); }

}  // namespace

#define HARD(name, make)                                                                                      \
    BENCHMARK_CAPTURE(Kind, name##_solver, make, true)->Unit(benchmark::kMillisecond)->Iterations(1);        \
    BENCHMARK_CAPTURE(Kind, name##_search_only, make, false)->Unit(benchmark::kMillisecond)->Iterations(1)
HARD(symmetric7, Sym7);
HARD(symmetric8, Sym8);
HARD(threshold7, Thr7);
HARD(threshold8, Thr8);
HARD(hunt_shape8, Free8);
HARD(hunted, nullptr);
BENCHMARK(Weights345)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
