// Minimisation engine: terms, problem state, gluing into prime implicants and the
// search for dead-end DNFs. Plain module-level state and free functions; no UI.
#pragma once

#include <cstddef>
#include <cstdint>

// One conjunction: bit set in Mask = the variable occurs, bit set in Value = it occurs
// without negation. x1 is bit KolPer - 1, x<KolPer> is bit 0. Mask = 0 is the constant 1.
struct TTerm {
    uint32_t Mask;
    uint32_t Value;
    TTerm() {}  // leaves both words unset, like every fresh array element
};

// ---- problem dimensions ----------------------------------------------------------
extern uint8_t KolKon;      // number of conjunctions of the SDNF
extern uint8_t KolPer;      // number of variables
extern int8_t GroupCount;   // KolPer + 1 gluing groups
extern uint8_t PrimeCount;  // number of prime implicants
extern uint8_t TupCount;    // number of dead-end DNFs recorded

constexpr uint8_t MaxVars = 8;         // bit positions a term can use
constexpr uint8_t GroupCapacity = 50;  // initial slots of every gluing row
constexpr uint8_t MaxTups = 127;       // dead-end DNFs held and shown

// Set by SearchTups when it stopped before recording DNF number MaxTups + 1;
// cleared by FreeEngineResults.
extern uint8_t TupStopped;

// ---- problem state -----------------------------------------------------------------
extern TTerm* SdnfTerms;         // KolKon entered conjunctions
extern TTerm** Groups;           // GroupCount rows of terms (current level)
extern TTerm** NextGroups;       // GroupCount rows of terms (next level)
extern uint8_t* GroupSizes;      // terms held in each row of Groups
extern uint8_t* NextGroupSizes;  // terms held in each row of NextGroups
extern uint8_t** Merged;         // Merged[g][s] = 1: slot s of Groups[g] glued this pass
extern TTerm* Primes;            // PrimeCount prime implicants
extern int32_t** Cover;          // PrimeCount rows of KolKon 0/1 entries
extern uint8_t* Choice;          // PrimeCount selection flags
extern uint8_t** TupChoices;     // TupCount copies of Choice, one per dead-end DNF
extern TTerm** TupTerms;         // TupCount rows of PrimeCount terms (filler: Mask = 0)

// ---- bit operations ------------------------------------------------------------------
uint32_t EqualBits(const uint32_t& a, const uint32_t& b);
uint8_t GetBit(const uint32_t& word, uint8_t pos);
uint8_t CountBits(const uint32_t& word, uint8_t bit);
void SetBit(uint32_t& word, uint8_t pos, uint8_t bit);

// ---- release operations: nothing on an empty pointer, leave it empty -------------------
template <class T>
void FreeArray(T*& p)
{
    if (p) {
        delete[] p;
        p = nullptr;
    }
}

// Releases GroupCount rows, then the table itself.
template <class T>
void FreeGroupTable(T**& table)
{
    if (!table)
        return;
    for (int g = 0; g < GroupCount; ++g)
        FreeArray(table[g]);
    delete[] table;
    table = nullptr;
}

// ---- gluing --------------------------------------------------------------------------
void AllocGluing();
void GlueAll();
void CountPrimes();
void CopyPrimes();
void FreeGluing();
void SortIntoGroups();
void RemoveDuplicates();
void ClearMerged();
void TryGlue(uint8_t i, uint8_t j, uint8_t k);

// Counts stay 8-bit: a gluing row or the prime implicants past 255 terms raise
// std::length_error naming what overflowed. AllocGluing releases what it made when it fails.

// ---- dead-end DNF search -------------------------------------------------------------
void MarkRow(uint8_t row, uint8_t count, TTerm* primes, TTerm* sdnf, int32_t** cover);
void UnmarkRow(uint8_t row, uint8_t count, int32_t** cover);
uint8_t ColumnCovered(uint8_t col, uint8_t rows, int32_t** cover);
uint8_t AllCovered(uint8_t cols, uint8_t rows, int32_t** cover);
uint8_t IsNewCover(uint8_t* choice);
void SearchTups(uint8_t start);

// Releases Primes, Cover, Choice, TupTerms and TupChoices, clears TupStopped and sets
// PrimeCount and TupCount to 0. Reads the counts first, as the dimensions of what it frees.
void FreeEngineResults();

// The engine part of a minimisation without the views, for tools, tests and benchmarks:
// FindPrimes runs the gluing, primes, release of the gluing arrays and clears the selection
// and the coverage table; MinimiseAll adds SearchTups(0). On an error both release the
// gluing arrays and the results and pass the error on.
void FindPrimes();
void MinimiseAll();
