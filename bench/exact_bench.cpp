// The exact cover solver (method::SolveExactCover) on large prime charts, the core left in:
// the symmetric function of 8 variables whose ones are the sets of three to five ones (560
// rows, proven within the limit), the charts of random functions of 8 variables with 3/8
// ones and 1/4 don't-cares (seeded; about 160 rows), and random charts of 1,600 rows, each
// within a time limit.
// Counters: `proven` (1 when the minimum was proven), `literals` (the cover found; 0 none),
// `lower_bound`, `rows`, and `over_ms`: how far the wall time of a solve went past its limit
// (its worst over the iterations; ≤ 0 when the limit held). Goal: a cover on every chart,
// each solve within its limit plus a few milliseconds.
#include "ExactCover.h"
#include "HardFamily.h"
#include "Method.h"
#include "PrimeChart.h"
#include "SplitMix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

method::Function Random8(uint64_t seed)
{
    Mix rng{seed};
    method::Function f;
    f.vars = 8;
    for (uint32_t x = 0; x < 256; ++x) {
        const uint32_t r = rng.Below(8);
        if (r < 3)
            f.ones.push_back(x);
        else if (r < 5)
            f.dontCares.push_back(x);
    }
    return f;
}

// A random chart of 1,600 rows over 256 columns: each row covers each column with the chance
// 1/32 (8 columns on average) at a cost of 3 to 7 literals; each column covered by one row at
// least. Far too many for a proof within seconds.
method::CoverProblem RandomRows(uint64_t seed)
{
    Mix rng{seed};
    method::CoverProblem p;
    p.columns = 256;
    for (int r = 0; r < 1600; ++r) {
        std::vector<int> row;
        for (int c = 0; c < p.columns; ++c)
            if (rng.Below(32) == 0)
                row.push_back(c);
        p.rows.push_back(row);
        p.literals.push_back(3 + int(rng.Below(5)));
    }
    for (int c = 0; c < p.columns; ++c) {
        auto& row = p.rows[rng.Below(uint32_t(p.rows.size()))];
        if (std::find(row.begin(), row.end(), c) == row.end()) {
            row.push_back(c);
            std::sort(row.begin(), row.end());
        }
    }
    return p;
}

void Solve(benchmark::State& state, method::CoverProblem p, double seconds)
{
    p.seconds = seconds;
    method::CoverResult r;
    double over = -1e300;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        r = method::SolveExactCover(p);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        over = std::max(over, ms - seconds * 1e3);
        benchmark::DoNotOptimize(r);
    }
    state.counters["rows"] = double(p.rows.size());
    state.counters["proven"] = r.proven;
    state.counters["literals"] = r.found ? r.literals : 0;
    state.counters["lower_bound"] = r.lowerBound;
    state.counters["over_ms"] = over;
}

void Symmetric(benchmark::State& state)
{
    Solve(state, PrimeChart(SymmetricFunction(8, 0b111000), method::Side::Dnf), 10);
}

void RandomFunction(benchmark::State& state, uint64_t seed, double seconds)
{
    Solve(state, PrimeChart(Random8(seed), method::Side::Dnf), seconds);
}

void RandomChart(benchmark::State& state, uint64_t seed, double seconds) { Solve(state, RandomRows(seed), seconds); }

}  // namespace

BENCHMARK(Symmetric)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RandomFunction, seed1, 1, 3.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RandomFunction, seed2, 2, 3.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RandomChart, seed1_3s, 1, 3.0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RandomChart, seed2_3s, 2, 3.0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RandomChart, seed1_300ms, 1, 0.3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RandomChart, seed1_50ms, 1, 0.05)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(RandomChart, seed1_10ms, 1, 0.01)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
