// Developer tool: a hill-climber over inputs the window accepts, looking for the slowest
// whole minimisation (engine part, as engine_bench times it).
//   engine-hunt [seconds per variable count = 60] [variable counts = 5,6,7,8] [seed = 1]
// For each variable count it starts from random 20-conjunction inputs, changes one
// conjunction at a time (a new word, or one literal flipped), keeps a change that makes the
// run slower, restarts when stuck, and prints the slowest input found as an engine-run line
// with its time (the least of 5 runs), its primes, DNFs and whether the search stopped.
#include "EngineRun.h"
#include "VariableCounts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

using namespace zvltest;

namespace {

double Micros(const Input& in, int runs)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        Load(in);
        auto t0 = std::chrono::steady_clock::now();
        MinimiseAll();
        auto t1 = std::chrono::steady_clock::now();
        Release();
        best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    return best;
}

std::string Line(const Input& in)
{
    std::ostringstream s;
    s << in.kolPer << '|';
    for (size_t i = 0; i < in.values.size(); ++i)
        s << (i ? "," : "") << in.values[i];
    return s.str();
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const std::vector<int> counts = VariableCounts(argc > 2 ? argv[2] : nullptr, {5, 6, 7, 8});
    std::mt19937 rng(argc > 3 ? unsigned(std::atoi(argv[3])) : 1u);
    for (int n : counts) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        Input worst{n, {}};
        double worstUs = -1;
        while (std::chrono::steady_clock::now() < until) {
            Input cur{n, {}};
            for (int k = 0; k < 20; ++k)
                cur.values.push_back(rng() % (1u << n));
            double curUs = Micros(cur, 3);
            int stuck = 0;
            while (stuck < 300 && std::chrono::steady_clock::now() < until) {
                Input next = cur;
                uint32_t& v = next.values[rng() % next.values.size()];
                if (rng() % 3 == 0)
                    v = rng() % (1u << n);
                else
                    v ^= 1u << (rng() % n);
                double us = Micros(next, 3);
                if (us > curUs) {
                    cur = next;
                    curUs = us;
                    stuck = 0;
                } else {
                    ++stuck;
                }
            }
            double us = Micros(cur, 5);
            if (us > worstUs) {
                worst = cur;
                worstUs = us;
            }
        }
        Load(worst);
        MinimiseAll();
        std::printf("%s  us=%.0f primes=%d dnfs=%d stop=%d\n", Line(worst).c_str(), worstUs, int(PrimeCount),
                    int(TupCount), int(TupStopped));
        Release();
        std::fflush(stdout);
    }
    return 0;
}
