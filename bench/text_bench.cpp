// The readers of text: a function, a formula and an answer of growing length, each built to
// be slow for a reader that is not linear (runs of blanks before a range or a number, deep
// parentheses, long right-associative chains), from 4 kB to 1 MB. Each benchmark fits its
// times to N (the bytes read): the RMS row says how far the times are from linear (a few
// per cent when linear; a quadratic reader is off by far more). On a busy machine the
// largest sizes also pay for the caches other work shares. Goal: 1 MB of any of them in
// well under a second (the old reading of blanks took 11 s for 120 kB).
#include "Answer.h"
#include "Formula.h"
#include "FunctionText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Repeat(const std::string& head, const std::string& piece, size_t bytes, const std::string& tail)
{
    std::string s = head;
    while (s.size() < bytes)
        s += piece;
    return s + tail;
}

template <class Read>
void Run(benchmark::State& state, const std::string& text, Read read)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read(text));
    state.SetComplexityN(int64_t(text.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BlanksBeforeANumber(benchmark::State& state)
{
    Run(state, Repeat("8: ", " ", size_t(state.range(0)), "1"), method::ReadFunctionText);
}

void BlanksAroundARange(benchmark::State& state)
{
    const std::string blanks(size_t(state.range(0)) / 2, ' ');
    Run(state, "8: 1" + blanks + "-" + blanks + "3", method::ReadFunctionText);
}

void DeepFormula(benchmark::State& state)
{
    const size_t depth = size_t(state.range(0)) / 2;
    Run(state, std::string(depth, '(') + "x1" + std::string(depth, ')'), [](const std::string& t) { return method::ReadFormula(t); });
}

void ImplicationChain(benchmark::State& state)
{
    Run(state, Repeat("", "x1 → ", size_t(state.range(0)), "x2"), [](const std::string& t) { return method::ReadFormula(t); });
}

void LongAnswer(benchmark::State& state)
{
    Run(state, Repeat("", "x1x2 ∨ ", size_t(state.range(0)), "x3"), [](const std::string& t) { return method::ReadAnswer(t, 8); });
}

}  // namespace

BENCHMARK(BlanksBeforeANumber)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BlanksAroundARange)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(DeepFormula)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(ImplicationChain)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(LongAnswer)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
