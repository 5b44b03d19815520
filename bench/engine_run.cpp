// Developer tool: reads lines "KolPer|v1,v2,…" (the conjunctions' Value words in entry
// order) and prints, per line, the primes and dead-end DNFs the engine finds:
//   P=<n> primes=<t0>,<t1>,… D=<n> stop=<0|1> tups=<i.j.k>;<i.j>;… us=<microseconds>
#include "EngineRun.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

using namespace zvltest;

// Turns each input line into one engine run and one line of results. Parse checks the text and
// fills an Input; main then calls Load, MinimiseAll and Read, builds the output and calls Release
// before the next line. A line that cannot be read is reported on stderr and skipped, and the
// remaining lines still run.
static bool Parse(const std::string& line, Input& in)
{
    size_t bar = line.find('|');
    if (bar == std::string::npos)
        return false;
    try {
        in.kolPer = std::stoi(line.substr(0, bar));
        in.values.clear();
        std::stringstream ss(line.substr(bar + 1));
        std::string item;
        while (std::getline(ss, item, ','))
            in.values.push_back(static_cast<uint32_t>(std::stoul(item)));
    } catch (const std::exception&) {
        // stoi and stoul throw on text that is not a number or is too large, so an empty item, as
        // in "5|1,,2", rejects the whole line.
        return false;
    }
    // The variable count must be checked before the loop below, which shifts by it.
    if (in.kolPer < 1 || in.kolPer > MaxVars || in.values.empty() || in.values.size() > 255)
        return false;
    // A value must fit in kolPer bits: with 5 variables 31 passes (31 >> 5 is 0) and 32 does not.
    for (uint32_t v : in.values)
        if (v >> in.kolPer)
            return false;
    return true;
}

int main()
{
    std::string line;
    // Once set to 1 it stays so: a single unreadable line makes the exit code 1 even if later
    // lines succeed.
    int status = 0;
    while (std::getline(std::cin, line)) {
        if (line.empty())
            continue;
        Input in;
        if (!Parse(line, in)) {
            std::fprintf(stderr, "engine-run: cannot read '%s'\n", line.c_str());
            status = 1;
            continue;
        }
        Load(in);
        // The clock starts after Load and stops before Read, so us= covers the minimisation alone.
        auto t0 = std::chrono::steady_clock::now();
        MinimiseAll();
        auto t1 = std::chrono::steady_clock::now();
        Result r = Read();
        std::string out = "P=" + std::to_string(PrimeCount) + " primes=";
        for (size_t p = 0; p < r.primes.size(); ++p) {
            if (p)
                out += ',';
            out += TermText(r.primes[p], in.kolPer);
        }
        out += " D=" + std::to_string(TupCount) + " stop=" + (r.stopped ? "1" : "0") + " tups=";
        for (size_t d = 0; d < r.tups.size(); ++d) {
            if (d)
                out += ";";
            for (size_t j = 0; j < r.tups[d].size(); ++j) {
                if (j)
                    out += '.';
                out += std::to_string(r.tups[d][j]);
            }
        }
        // PrimeCount and TupCount have been written into the text by now; nothing after this reads
        // the engine's results.
        Release();
        out += " us=" +
               std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0).count());
        std::puts(out.c_str());
    }
    return status;
}
