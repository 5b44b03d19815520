// Developer tool: a hill-climber over functions, looking for the slowest whole textbook
// solution (method::Solve: both sides, the dead-end forms, the exact minima).
//   method-hunt [seconds per variable count = 60] [variable counts = 6,7,8] [seed = 1] [shape = free]
//   method-hunt --time "<function>"…   (times the functions given, as the hunt does)
// Shapes: "free" starts from sets drawn 3/8 one, 3/8 zero, 1/4 don't-care and moves one to
// three sets to another value (any mix of ones and don't-cares can come out); "half" keeps
// 2^n/2 ones and no don't-cares, "dc" keeps 3/8 · 2^n ones and 1/4 · 2^n don't-cares (the
// shapes of the benchmark's random samples), moving a one or a don't-care to another set.
// A change that makes the solution slower is kept; after 200 changes in a row that do not, the
// climb starts again from a new function. The time is the CPU time of the solving thread
// (waiting for a processor left out), the least of 3 runs. Each function is
// solved in a child process: a function the module fails on (a crash, an uncaught exception)
// is printed as "failed" with its text, and the hunt goes on. For each variable count it
// prints the slowest function found as a --solve text with its time, the primes and dead-end
// forms of both sides, and whether a list or a minimum hit its limit.
#include "FunctionText.h"
#include "Method.h"
#include "SplitMix.h"
#include "VariableCounts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Values = std::vector<method::Value>;  // one per set

method::Function ToFunction(int n, const Values& v)
{
    method::Function f;
    f.vars = n;
    for (uint32_t x = 0; x < v.size(); ++x) {
        if (v[x] == method::Value::One)
            f.ones.push_back(x);
        else if (v[x] == method::Value::DontCare)
            f.dontCares.push_back(x);
    }
    return f;
}

double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The least time of `runs` solutions, solved in a child process; -1 when the child failed
// (its signal, or 256 + its exit status, in *how).
double Ms(const method::Function& f, int runs, int* how = nullptr)
{
    int fd[2];
    if (pipe(fd) != 0) {
        std::perror("method-hunt: pipe");
        std::exit(2);
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("method-hunt: fork");
        std::exit(2);
    }
    if (pid == 0) {
        close(fd[0]);
        double best = 1e300;
        for (int r = 0; r < runs; ++r) {
            const double t0 = CpuMs();
            method::Solution s = method::Solve(f);
            const double t = CpuMs() - t0;
            best = std::min(best, t);
        }
        const bool sent = write(fd[1], &best, sizeof best) == ssize_t(sizeof best);
        _exit(sent ? 0 : 1);
    }
    close(fd[1]);
    double best = -1;
    const bool got = read(fd[0], &best, sizeof best) == ssize_t(sizeof best);
    close(fd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (got && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return best;
    if (how)
        *how = WIFSIGNALED(status) ? WTERMSIG(status) : 256 + WEXITSTATUS(status);
    return -1;
}

// "8: 1, 5, 9-12; d: 3": what --solve and the benchmark read, ASCII only.
std::string Text(const method::Function& f)
{
    std::string t = method::FunctionText(f);
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 3, "\u2013") == 0) {  // the en dash of a range
            out += '-';
            i += 2;
        } else {
            out += t[i];
        }
    }
    return out;
}

// The function as a --solve text, its time, and for each side the primes, the dead-end forms
// and which limits the solution hit.
void Report(const method::Function& f, double ms, const std::string& tail)
{
    const method::Solution s = method::Solve(f);
    auto side = [](const char* name, const method::SideSolution& x) {
        std::string l = std::string(" ") + name + ":primes=" + std::to_string(x.primes.size()) +
                        " dead_ends=" + std::to_string(x.deadEndCount);
        if (!x.minimumProven)
            l += " minimum-unproven";
        if (!x.deadEndsInOrder)
            l += " list-unordered";
        if (!x.deadEndCountExact)
            l += " count-bound";
        if (!x.petrickExpanded)
            l += " petrick-cut";
        return l;
    };
    std::printf("\"%s\"  ms=%.2f ones=%zu dc=%zu%s%s%s\n", Text(f).c_str(), ms, f.ones.size(), f.dontCares.size(),
                side("dnf", s.dnf).c_str(), side("cnf", s.cnf).c_str(), tail.c_str());
    std::fflush(stdout);
}

enum class Shape { Free, Half, DontCares };

Values Start(int n, Shape shape, Mix& rng)
{
    const uint32_t N = 1u << n;
    Values v(N, method::Value::Zero);
    if (shape == Shape::Free) {
        for (auto& x : v) {
            const uint32_t r = rng.Below(8);
            x = r < 3 ? method::Value::One : r < 6 ? method::Value::Zero : method::Value::DontCare;
        }
        return v;
    }
    std::vector<uint32_t> order(N);
    for (uint32_t i = 0; i < N; ++i)
        order[i] = i;
    for (uint32_t i = N - 1; i > 0; --i)
        std::swap(order[i], order[rng.Below(i + 1)]);
    const uint32_t ones = shape == Shape::Half ? N / 2 : 3 * N / 8, dcs = shape == Shape::Half ? 0 : N / 4;
    for (uint32_t i = 0; i < ones + dcs; ++i)
        v[order[i]] = i < ones ? method::Value::One : method::Value::DontCare;
    return v;
}

void Mutate(Values& v, Shape shape, Mix& rng)
{
    const uint32_t N = uint32_t(v.size());
    const int moves = 1 + int(rng.Below(3));
    for (int m = 0; m < moves; ++m) {
        const uint32_t a = rng.Below(N);
        if (shape == Shape::Free) {
            v[a] = method::Value((int(v[a]) + 1 + int(rng.Below(2))) % 3);
        } else {
            uint32_t b = rng.Below(N);
            for (int tries = 0; v[b] == v[a] && tries < 64; ++tries)
                b = rng.Below(N);
            std::swap(v[a], v[b]);  // the counts stay
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--time") {
        // Times the functions given, as the hunt does, and reports each the same way.
        for (int i = 2; i < argc; ++i) {
            const method::FunctionReading r = method::ReadFunctionText(argv[i]);
            if (!r.ok) {
                std::fprintf(stderr, "method-hunt: %s\n", r.message.c_str());
                return 2;
            }
            int how = 0;
            const double ms = Ms(r.function, 5, &how);
            if (ms < 0)
                std::printf("failed (%s %d): \"%s\"\n", how < 256 ? "signal" : "exit status", how % 256,
                            Text(r.function).c_str());
            else
                Report(r.function, ms, "");
        }
        return 0;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const std::vector<int> counts = VariableCounts(argc > 2 ? argv[2] : nullptr, {6, 7, 8});
    Mix rng{argc > 3 ? uint64_t(std::strtoull(argv[3], nullptr, 10)) : 1u};
    const std::string shapeName = argc > 4 ? argv[4] : "free";
    const Shape shape = shapeName == "half" ? Shape::Half : shapeName == "dc" ? Shape::DontCares : Shape::Free;
    if (shape == Shape::Free && shapeName != "free") {
        std::fprintf(stderr, "method-hunt: shape is free, half or dc\n");
        return 2;
    }
    for (int n : counts) {
        if (n < method::MinVars || n > method::MaxVars) {
            std::fprintf(stderr, "method-hunt: 2 to 8 variables\n");
            return 2;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        method::Function worst;
        double worstMs = -1;
        long evaluated = 0, failed = 0;
        auto time = [&](const method::Function& f, int runs) {
            int how = 0;
            const double ms = Ms(f, runs, &how);
            ++evaluated;
            if (ms < 0) {
                ++failed;
                std::printf("failed (%s %d): \"%s\"\n", how < 256 ? "signal" : "exit status", how % 256,
                            Text(f).c_str());
                std::fflush(stdout);
            }
            return ms;
        };
        while (std::chrono::steady_clock::now() < until) {
            Values cur = Start(n, shape, rng);
            double curMs = time(ToFunction(n, cur), 3);
            int stuck = 0;
            while (stuck < 200 && std::chrono::steady_clock::now() < until) {
                Values next = cur;
                Mutate(next, shape, rng);
                const double ms = time(ToFunction(n, next), 3);
                if (ms > curMs) {
                    cur = std::move(next);
                    curMs = ms;
                    stuck = 0;
                } else {
                    ++stuck;
                }
            }
            const method::Function f = ToFunction(n, cur);
            const double ms = time(f, 5);
            if (ms > worstMs) {
                worst = f;
                worstMs = ms;
            }
        }
        if (worstMs < 0) {
            std::printf("%d variables: no function solved (evaluated %ld, failed %ld)\n", n, evaluated, failed);
            continue;
        }
        Report(worst, worstMs, " (evaluated " + std::to_string(evaluated) + ", failed " + std::to_string(failed) + ")");
        std::fflush(stdout);
    }
    return 0;
}
