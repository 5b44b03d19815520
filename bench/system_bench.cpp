// Systems of functions minimised together (method::SolveSystem: both sides, the labelled
// gluing, the joint chart, the exact solver, each output alone): the standard two-level
// circuits of up to 8 inputs written from their definitions — rd53, rd73, rd84 (the count of
// ones of the input, in binary, its highest bit f1) and squar5 (the square of a 5-bit number:
// its bits 2^9 … 2^2 as f1 … f8; bit 2^1 is always 0 and bit 2^0 the input's last bit, so the
// circuit has 8 outputs) — and seeded random systems (15% or 40% ones, 10% don't-cares an
// output) up to 8 variables and 16 outputs, each size ten seeds (three of 8 variables).
// Counters: `median_ms`, `worst_ms` of one system's whole solve over the seeds (the named
// circuits: one system, both the same), `proven` (the systems whose DNF and CNF minima were
// both proven), `dnf_terms`, `dnf_literals` (the named circuits). Goal: the proven minimum of
// every system within a second.
#include "SplitMix.h"
#include "System.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <functional>

namespace {

// A circuit of `inputs` inputs and `outputs` outputs: output k (0 = f1) is bit `bitOf(k)` of
// value(input).
method::System Circuit(int inputs, int outputs, const std::function<uint32_t(uint32_t)>& value,
                       const std::function<int(int)>& bitOf)
{
    method::System s;
    s.vars = inputs;
    for (int k = 0; k < outputs; ++k) {
        method::Function f;
        f.vars = inputs;
        for (uint32_t x = 0; x < (1u << inputs); ++x)
            if (value(x) >> bitOf(k) & 1)
                f.ones.push_back(x);
        s.outputs.push_back(f);
    }
    return s;
}

// rdNM: N inputs, M outputs, the count of ones in binary, f1 its highest bit.
method::System Rd(int inputs, int outputs)
{
    return Circuit(inputs, outputs, [](uint32_t x) { return uint32_t(std::popcount(x)); },
                   [outputs](int k) { return outputs - 1 - k; });
}

method::System Squar5()
{
    return Circuit(5, 8, [](uint32_t x) { return x * x; }, [](int k) { return 9 - k; });
}

method::System Random(int vars, int outputs, int onesPercent, uint64_t seed)
{
    Mix rng{seed};
    method::System s;
    s.vars = vars;
    for (int k = 0; k < outputs; ++k) {
        method::Function f;
        f.vars = vars;
        for (uint32_t x = 0; x < (1u << vars); ++x) {
            const uint32_t r = rng.Below(100);
            if (r < uint32_t(onesPercent))
                f.ones.push_back(x);
            else if (r < uint32_t(onesPercent) + 10)
                f.dontCares.push_back(x);
        }
        s.outputs.push_back(f);
    }
    return s;
}

// Solves each system once per iteration, timing each.
void Run(benchmark::State& state, const std::vector<method::System>& systems, bool named)
{
    std::vector<double> ms;
    int proven = 0;
    method::SystemSolution last;
    for (auto _ : state) {
        ms.clear();
        proven = 0;
        for (const method::System& s : systems) {
            const auto start = std::chrono::steady_clock::now();
            last = method::SolveSystem(s);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            proven += last.dnf.proven && last.cnf.proven;
            benchmark::DoNotOptimize(last);
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["proven"] = proven;
    state.counters["systems"] = double(systems.size());
    if (named) {
        state.counters["dnf_terms"] = double(last.dnf.Distinct().size());
        state.counters["dnf_literals"] = last.dnf.Literals();
        state.counters["cnf_terms"] = double(last.cnf.Distinct().size());
        state.counters["cnf_literals"] = last.cnf.Literals();
    }
}

void BM_Rd53(benchmark::State& state) { Run(state, {Rd(5, 3)}, true); }
void BM_Rd73(benchmark::State& state) { Run(state, {Rd(7, 3)}, true); }
void BM_Rd84(benchmark::State& state) { Run(state, {Rd(8, 4)}, true); }
void BM_Squar5(benchmark::State& state) { Run(state, {Squar5()}, true); }

void BM_Random(benchmark::State& state)
{
    const int vars = int(state.range(0)), outputs = int(state.range(1)), ones = int(state.range(2));
    std::vector<method::System> systems;
    // Ten seeds a size; three for 8 variables, whose dense systems each take the solver's
    // whole time limit on both sides.
    const uint64_t seeds = vars == 8 ? 3 : 10;
    for (uint64_t seed = 1; seed <= seeds; ++seed)
        systems.push_back(Random(vars, outputs, ones, uint64_t(vars) * 1000 + uint64_t(outputs) * 10 + seed));
    Run(state, systems, false);
}

}  // namespace

BENCHMARK(BM_Rd53)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Rd73)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Rd84)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Squar5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Random)
    ->ArgsProduct({{4, 6, 8}, {2, 4, 8, 16}, {15, 40}})
    ->ArgNames({"vars", "outputs", "ones%"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
