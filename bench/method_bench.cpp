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
// the mean, median and worst time of one function and the seed of the worst. Those times are
// the CPU time of this thread: waiting for a processor is left out, but other work on the
// machine still slows it through shared caches, so on a busy machine compare instruction
// counts (valgrind --tool=callgrind) instead. The Time column is the wall time of the whole
// pass. Goals: 8 variables, median ≤ 50 ms and worst ≤ 500 ms; up to 6 variables, ≤ 5 ms.
#include "FunctionText.h"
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

constexpr int kSample = 1000;

// One iteration solves the functions of seeds 1…1000; a function's time is the least over
// the iterations.
void Sample(benchmark::State& state, Shape shape)
{
    std::vector<method::Function> functions;
    for (int i = 1; i <= kSample; ++i)
        functions.push_back(RandomFunction(shape, uint64_t(i)));
    std::vector<double> ms(functions.size(), 1e300);
    int unproven = 0, unordered = 0;
    for (auto _ : state) {
        unproven = unordered = 0;
        for (size_t i = 0; i < functions.size(); ++i) {
            const double t0 = CpuMs();
            method::Solution s = method::Solve(functions[i]);
            const double t = CpuMs() - t0;
            benchmark::DoNotOptimize(s);
            ms[i] = std::min(ms[i], t);
            unproven += Unproven(s);
            unordered += Unordered(s);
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

// The slowest functions method-hunt found, with the shape it kept.
// 8 variables, shape free.
const char* const kHunt8Free =
    "8: 3, 4, 6, 7, 9, 12, 15, 17, 18, 20, 21, 23, 25, 28, 32, 37-39, 41, 45, 46, 50, 52, 55, 58, 63,"
    " 65, 68-70, 72, 73, 75, 78-80, 83-87, 89, 91, 92, 94, 95, 101, 103, 106, 109, 110, 114, 116, "
    "120, 123, 124, 130, 134-136, 138, 139, 141, 143, 150, 152, 153, 155-158, 165-168, 170, 179, 180,"
    " 184, 186, 191, 192, 194, 200-202, 205, 208-210, 212, 214, 216, 218, 219, 221-223, 239, 241, "
    "243, 246, 251, 253, 255; d: 0-2, 10, 13, 14, 16, 24, 26, 34, 36, 40, 43, 44, 47, 48, 62, 64, 67,"
    " 74, 88, 93, 99, 100, 102, 104, 105, 108, 112, 117-119, 122, 126, 133, 140, 142, 144, 145, 147, "
    "149, 151, 154, 163, 164, 171, 174, 175, 178, 181, 182, 193, 197, 198, 204, 213, 217, 227, 230, "
    "232, 234, 235, 237, 242, 245, 250, 252";
// 8 variables, shape dc (96 ones, 64 don't-cares).
const char* const kHunt8Dc =
    "8: 3, 4, 6-9, 14, 15, 19, 21, 23, 24, 26, 28, 29, 31, 32, 35, 40, 43, 44, 47, 51, 54, 57, 65, "
    "66, 69, 73, 82, 86, 92-94, 96, 98, 99, 103, 106, 110, 115, 118, 122, 125, 130, 136, 138, 140, "
    "143, 146-150, 156-158, 160, 162, 164, 167-169, 172, 173, 178, 185, 188, 190, 198, 199, 201, 202,"
    " 207-210, 216, 219, 220, 223-226, 230, 233-236, 238, 241, 245, 249, 251-253; d: 0, 10, 13, "
    "16-18, 20, 25, 27, 34, 38, 41, 42, 49, 50, 55, 56, 58, 72, 74, 76, 80, 84, 85, 88, 95, 100, 104,"
    " 105, 108, 112, 114, 119, 127-129, 131-133, 137, 145, 153, 161, 174, 180, 182, 183, 186, 187, "
    "189, 192, 194, 197, 200, 204, 211, 215, 218, 228, 231, 244, 246, 248, 254";
// 8 variables, shape half (128 ones).
const char* const kHunt8Half =
    "8: 0-5, 7, 9, 10, 12, 15, 16, 20, 21, 24, 26-29, 31-35, 38-40, 42, 43, 47, 49, 51, 53-56, 60-62,"
    " 64, 66, 68, 71, 73-75, 77, 78, 85, 87-90, 92-94, 98, 99, 102, 104, 107, 108, 110, 113, 118, "
    "119, 122-124, 127-129, 131, 134-136, 138, 139, 141-144, 148, 152, 154-156, 158, 161, 163, 165, "
    "166, 168, 169, 171, 175, 179, 181, 184, 187, 189-192, 194, 198, 200, 201, 204, 209-211, 220, "
    "222-224, 226-228, 232, 235, 238, 239, 241, 244, 249, 252, 255";
// 6 variables, shape free (an older hunt; its dead-end listing ran out of budget then).
const char* const kHunt6Free =
    "6: 0, 1, 7, 10, 13-15, 18, 20, 23, 31, 34, 37, 39, 41, 45, 47, 49, 54-57; d: 4, 6, 8, 9, 12, 16,"
    " 19, 21, 22, 26, 27, 29, 32, 33, 43, 46, 50, 53, 58, 59, 62";

// Found again after the listing by cost: 6 variables, shape free and shape dc; 7 and 8
// variables, shape free.
const char* const kHunt6Free2 =
    "6: 1, 3, 5, 6, 11, 13, 14, 17, 24, 29-32, 36, 38, 39, 41, 50, 55, 56, 62, 63; d: 2, 4, 10, 15, 16, 18,"
    " 20, 22, 25, 27, 28, 33, 42, 43, 45, 46, 52, 53, 58-61";
const char* const kHunt6Dc =
    "6: 0-4, 6-9, 15, 20, 21, 27, 35, 42, 43, 45, 51, 52, 54, 56, 58, 59, 62; d: 10, 13, 17-19, 25, 30, 32,"
    " 38-41, 47, 48, 50, 63";
const char* const kHunt7Free =
    "7: 2-8, 12, 13, 15, 19, 20, 22, 26, 27, 32, 33, 37, 39, 41, 45, 48, 51, 54, 55, 58, 59, 61, 62, 66, 70,"
    " 81, 89, 91, 93, 96, 101, 103, 104, 106, 108, 113, 118, 119, 122, 124; d: 0, 9-11, 28, 30, 31, 34, 38,"
    " 42, 44, 50, 53, 60, 63-65, 67, 71-73, 76, 78, 82, 83, 86, 92, 94, 95, 97-99, 105, 110, 112, 115, 121,"
    " 126, 127";
const char* const kHunt8Free2 =
    "8: 0, 2, 4, 5, 7, 9, 10, 14, 19, 20, 22-24, 27, 33, 38-41, 43-45, 47, 49, 51, 53, 57, 58, 63, 64, 67,"
    " 68, 71, 79, 80, 82, 83, 86, 96, 97, 99, 101, 102, 108, 109, 112-114, 117, 119, 120, 122-124, 126, 134,"
    " 136, 138-140, 146, 150, 154, 157, 158, 160, 163, 164, 166, 170, 172, 173, 175, 180, 183, 185, 191,"
    " 192, 195, 197, 198, 205, 209, 210, 214, 216, 224, 226, 231, 237, 240, 243, 244, 246, 250, 251, 254;"
    " d: 6, 11, 16, 17, 42, 54, 55, 62, 65, 66, 69, 70, 77, 81, 87, 94, 98, 103, 104, 107, 128-131, 133,"
    " 135, 142, 147-149, 152, 159, 161, 162, 169, 174, 179, 181, 182, 187, 190, 199, 201, 202, 212, 215,"
    " 219, 220, 223, 227, 230, 235, 236, 239, 241, 245, 247, 252, 255";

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
