// Loading an input into the engine and reading its results back, for tests, the
// benchmarks and the engine-run tool.
#pragma once

#include "testing/EngineTesting.h"

#include <string>
#include <vector>

namespace zvltest {

struct Input {
    int kolPer = 0;
    std::vector<uint32_t> values;  // Value words of the conjunctions, in entry order
};

struct Result {
    std::vector<TTerm> primes;
    std::vector<std::vector<int>> tups;  // ascending prime indices of each DNF
    bool stopped = false;
};

// Sets the sizes and SdnfTerms from the input, as the input grid would.
inline void Load(const Input& in)
{
    FreeArray(SdnfTerms);
    KolKon = static_cast<uint8_t>(in.values.size());
    KolPer = static_cast<uint8_t>(in.kolPer);
    GroupCount = static_cast<int8_t>(KolPer + 1);
    SdnfTerms = new TTerm[KolKon];
    for (int i = 0; i < KolKon; ++i) {
        SdnfTerms[i].Mask = (1u << KolPer) - 1;
        SdnfTerms[i].Value = in.values[i];
    }
}

inline Result Read()
{
    Result r;
    for (int p = 0; p < PrimeCount; ++p)
        r.primes.push_back(Primes[p]);
    for (int d = 0; d < TupCount; ++d) {
        std::vector<int> t;
        for (int k = 0; k < PrimeCount; ++k)
            if (TupChoices[d][k])
                t.push_back(k);
        r.tups.push_back(t);
    }
    r.stopped = TupStopped != 0;
    return r;
}

inline void Release()
{
    FreeEngineResults();
    FreeArray(SdnfTerms);
}

// Runs the whole sequence on the input and returns what it found; releases everything.
inline Result Minimise(const Input& in)
{
    Load(in);
    MinimiseAll();
    Result r = Read();
    Release();
    return r;
}

// A term as the tests write it: variable 1 first, 1 positive, 0 negated, - absent.
inline std::string TermText(const TTerm& t, int kolPer)
{
    std::string s;
    for (int b = kolPer - 1; b >= 0; --b)
        s += ((t.Mask >> b) & 1) ? (((t.Value >> b) & 1) ? '1' : '0') : '-';
    return s;
}

inline TTerm TermFromText(const std::string& s)
{
    TTerm t;
    t.Mask = t.Value = 0;
    for (char ch : s) {
        t.Mask <<= 1;
        t.Value <<= 1;
        if (ch != '-') {
            t.Mask |= 1;
            t.Value |= (ch == '1');
        }
    }
    return t;
}

}  // namespace zvltest
