// Checking a learner's long answer (method::ReadAnswer and method::CheckAnswer, as --check and
// each line of --check-file do): 1,000, 17,000 and 30,000 terms, each of them at fault, so that
// every term (all but one) adds a piece of evidence. The shapes: the same non-implicant over and over, one
// implicant repeated (each copy redundant), and two non-prime terms in turn. Each benchmark fits
// its times to N (the terms): the RMS row says how far the times are from linear. Goal: 30,000
// terms in well under a second; the same for the check written as a document (a check quadratic in the terms took 153 s for 17,000).
#include "Answer.h"
#include "FunctionText.h"
#include "Method.h"
#include "Steps.h"
#include "TextWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string Answer(const std::vector<std::string>& terms, int64_t count)
{
    std::string s;
    for (int64_t i = 0; i < count; ++i)
        s += (i ? " ∨ " : "") + terms[size_t(i) % terms.size()];
    return s;
}

void Check(benchmark::State& state, const char* function, std::vector<std::string> terms, method::VerdictKind expected)
{
    const method::FunctionReading f = method::ReadFunctionText(function);
    if (!f.ok) {
        state.SkipWithError("unreadable function");
        return;
    }
    const method::Solution s = method::Solve(f.function);
    const std::string answer = Answer(terms, state.range(0));
    for (auto _ : state) {
        const method::Verdict v = method::CheckAnswer(s, answer);
        if (v.kind != expected || v.faulty.size() + 1 < size_t(state.range(0))) {
            state.SkipWithError("unexpected verdict");
            return;
        }
        benchmark::DoNotOptimize(v);
    }
    state.SetComplexityN(state.range(0));
}

void NotImplicant(benchmark::State& state)
{
    Check(state, "4: 0-2, 5-7, 13; d: 15", {"x1"}, method::VerdictKind::NotImplicant);
}

void Repeated(benchmark::State& state)
{
    Check(state, "2: 3", {"x1x2"}, method::VerdictKind::Redundant);
}

void NotPrime(benchmark::State& state)
{
    Check(state, "2: 2, 3", {"x1x2", "x1¬x2"}, method::VerdictKind::NotPrime);
}

// The check as a document (method::CheckBlocks, as the window's «Проверка» shows it) written
// as plain text: the evidence of every term once more, and the answer's map.
void CheckDocument(benchmark::State& state)
{
    const method::FunctionReading f = method::ReadFunctionText("4: 0-2, 5-7, 13; d: 15");
    const method::Solution s = method::Solve(f.function);
    const std::string answer = Answer({"x1"}, state.range(0));
    const method::AnswerReading reading = method::ReadAnswer(answer, 4);
    const method::Verdict v = method::CheckAnswer(s, reading);
    for (auto _ : state)
        benchmark::DoNotOptimize(writers::BlocksText(method::CheckBlocks(f.function, answer, reading, v)));
    state.SetComplexityN(state.range(0));
}

// A learner's steps (method::ReadSteps, CheckSteps and the verdicts as text, as --check-steps
// does) of 8 variables: a gluing step, the primes and the core of N cubes each, every cube
// a fault (of the wrong size, not an implicant or not prime, repeated). Goal: linear, 20,000
// cubes a line (what the line limit lets through) well under a second (joining the faults by
// copying took minutes).
void Steps(benchmark::State& state)
{
    const method::FunctionReading f = method::ReadFunctionText("8: 0-99");
    const method::Solution s = method::Solve(f.function);
    std::string cubes;
    uint32_t x = 12345;
    for (int64_t i = 0; i < state.range(0); ++i) {
        cubes += i ? ", " : "";
        for (int k = 0; k < 8; ++k) {
            x = x * 1103515245u + 12345u;
            cubes += "01-"[(x >> 16) % 3];
        }
    }
    const std::string text = "шаг 2: " + cubes + "\nпростые: " + cubes + "\nядро: " + cubes + "\n";
    for (auto _ : state) {
        const method::StepSheet sheet = method::ReadSteps(text, 8);
        if (!sheet.ok) {
            state.SkipWithError("unreadable steps");
            return;
        }
        benchmark::DoNotOptimize(writers::BlocksText(method::StepBlocks(method::CheckSteps(s, sheet), false)));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(Steps)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(NotImplicant)->Arg(1000)->Arg(17000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(Repeated)->Arg(1000)->Arg(17000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(NotPrime)->Arg(1000)->Arg(17000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(CheckDocument)->Arg(1000)->Arg(17000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
