// Terms, problem dimensions and state, bit operations.
#include "Engine.h"
#include "testing/EngineTesting.h"

void (*AllocFaultHook)() = nullptr;

void AllocPoint()
{
    if (AllocFaultHook)
        AllocFaultHook();
}

uint8_t KolKon = 0;
uint8_t KolPer = 0;
int8_t GroupCount = 0;
uint8_t PrimeCount = 0;
uint8_t TupCount = 0;
uint8_t TupStopped = 0;

TTerm* SdnfTerms = nullptr;
TTerm** Groups = nullptr;
TTerm** NextGroups = nullptr;
uint8_t* GroupSizes = nullptr;
uint8_t* NextGroupSizes = nullptr;
uint8_t** Merged = nullptr;
TTerm* Primes = nullptr;
int32_t** Cover = nullptr;
uint8_t* Choice = nullptr;
uint8_t** TupChoices = nullptr;
TTerm** TupTerms = nullptr;

// Bitwise equivalence: a result bit is 1 where a and b agree. For 1100 and 1010 the low four bits
// give 1001, and the bits above them are 1 as well because both words hold 0 there, so the result
// needs masking where only some positions count.
uint32_t EqualBits(const uint32_t& a, const uint32_t& b)
{
    return (~a & ~b) | (a & b);
}

uint8_t GetBit(const uint32_t& word, uint8_t pos)
{
    if (pos >= MaxVars)
        return 0;
    return static_cast<uint8_t>(((word & 0xFFu) >> pos) & 1u);
}

// Looks at all MaxVars positions, not only those the problem uses, so unused high zeros are
// counted when bit is 0.
uint8_t CountBits(const uint32_t& word, uint8_t bit)
{
    uint8_t n = 0;
    for (uint8_t p = 0; p < MaxVars; ++p)
        if (GetBit(word, p) == bit)
            ++n;
    return n;
}

void SetBit(uint32_t& word, uint8_t pos, uint8_t bit)
{
    if (pos >= MaxVars)
        return;
    const uint32_t m = 1u << pos;
    word = (bit & 1u) ? (word | m) : (word & ~m);
}

void FreeEngineResults()
{
    FreeArray(Primes);
    // PrimeCount and TupCount give the number of rows to free here, so they are zeroed only after
    // the rows are gone.
    if (Cover) {
        for (int p = 0; p < PrimeCount; ++p)
            FreeArray(Cover[p]);
        delete[] Cover;
        Cover = nullptr;
    }
    if (TupTerms) {
        for (int d = 0; d < TupCount; ++d)
            FreeArray(TupTerms[d]);
        delete[] TupTerms;
        TupTerms = nullptr;
    }
    FreeArray(Choice);
    if (TupChoices) {
        for (int d = 0; d < TupCount; ++d)
            FreeArray(TupChoices[d]);
        delete[] TupChoices;
        TupChoices = nullptr;
    }
    PrimeCount = 0;
    TupCount = 0;
    TupStopped = 0;
}

void FindPrimes()
{
    try {
        AllocGluing();
        GlueAll();
        CountPrimes();
        CopyPrimes();
    } catch (...) {
        FreeGluing();
        FreeEngineResults();
        throw;
    }
    FreeGluing();
    // The search reads Choice and Cover as its starting selection, so both are cleared for every
    // prime.
    for (int p = 0; p < PrimeCount; ++p)
        UnmarkRow(static_cast<uint8_t>(p), KolKon, Cover);
}

void MinimiseAll()
{
    FindPrimes();
    try {
        SearchTups(0);
    } catch (...) {
        // A failed search drops the primes too, so no partial result is left behind.
        FreeEngineResults();
        throw;
    }
}
