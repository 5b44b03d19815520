// Prime implicants by repeated gluing of terms that differ in one variable.
#include "Engine.h"
#include "testing/EngineTesting.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// Turns the entered conjunctions into prime implicants by pairwise gluing. AllocGluing builds two
// tables of rows indexed by the count of ones in Value; GlueAll fills Groups, writes each pass's
// results to NextGroups and swaps the two until a pass glues nothing. CountPrimes then sizes the
// result arrays from the terms left in Groups, and CopyPrimes fills Primes, so both must run
// before FreeGluing. The tables, their sizes and their capacities are module state and must be
// swapped together.
uint8_t GluePasses = 0;
void (*GluePassHook)(uint8_t pass) = nullptr;

namespace {

// Slots of each row; rows start with GroupCapacity slots and double when a term more
// would not fit. The capacities of Groups and NextGroups travel with their tables.
size_t* GroupsCap = nullptr;
size_t* NextGroupsCap = nullptr;
size_t* MergedCap = nullptr;

template <class T>
void GrowRow(T*& row, size_t& cap, size_t keep, size_t need)
{
    // With 50 slots and need 51 the row becomes 100. The new array is allocated before the old one
    // is deleted, so a failed allocation leaves the row intact.
    if (need <= cap)
        return;
    size_t newCap = std::max(need, cap * 2);
    T* bigger = NewArray<T>(newCap);
    std::copy(row, row + keep, bigger);
    delete[] row;
    row = bigger;
    cap = newCap;
}

// Appends t to row g of a table whose counts are sizes.
void Append(TTerm** table, size_t* caps, uint8_t* sizes, int g, const TTerm& t)
{
    // Sizes are 8-bit: the 255th term still fits, and the 256th throws instead of wrapping the
    // count to 0.
    if (sizes[g] == UINT8_MAX)
        throw std::length_error("gluing: a group would hold more than 255 terms");
    GrowRow(table[g], caps[g], sizes[g], size_t(sizes[g]) + 1);
    table[g][sizes[g]] = t;
    sizes[g] = static_cast<uint8_t>(sizes[g] + 1);
}

// Merged[g] must have a flag for every slot of Groups[g]; new flags start at 0.
void FitMerged()
{
    for (int g = 0; g < GroupCount; ++g) {
        if (MergedCap[g] < GroupsCap[g]) {
            size_t old = MergedCap[g];
            GrowRow(Merged[g], MergedCap[g], old, GroupsCap[g]);
            std::fill(Merged[g] + old, Merged[g] + MergedCap[g], uint8_t(0));
        }
    }
}

int HeldTerms()
{
    int n = 0;
    for (int g = 0; g < GroupCount; ++g)
        n += GroupSizes[g];
    return n;
}

}  // namespace

size_t GroupRowCapacity(uint8_t g)
{
    return GroupsCap ? GroupsCap[g] : 0;
}

void AllocGluing()
{
    try {
        // The pointer tables start out null, so FreeGluing can walk a half-built table if a later
        // allocation throws.
        Groups = NewArray<TTerm*>(GroupCount);
        NextGroups = NewArray<TTerm*>(GroupCount);
        Merged = NewArray<uint8_t*>(GroupCount);
        GroupSizes = NewArray<uint8_t>(GroupCount);
        NextGroupSizes = NewArray<uint8_t>(GroupCount);
        GroupsCap = NewArray<size_t>(GroupCount);
        NextGroupsCap = NewArray<size_t>(GroupCount);
        MergedCap = NewArray<size_t>(GroupCount);
        for (int g = 0; g < GroupCount; ++g) {
            Groups[g] = NewArray<TTerm>(GroupCapacity);
            GroupsCap[g] = GroupCapacity;
            NextGroups[g] = NewArray<TTerm>(GroupCapacity);
            NextGroupsCap[g] = GroupCapacity;
            Merged[g] = NewArray<uint8_t>(GroupCapacity);
            MergedCap[g] = GroupCapacity;
        }
    } catch (...) {
        FreeGluing();
        throw;
    }
    ClearMerged();
}

void ClearMerged()
{
    for (int g = 0; g < GroupCount; ++g)
        std::memset(Merged[g], 0, MergedCap ? MergedCap[g] : GroupCapacity);
}

void SortIntoGroups()
{
    for (int s = 0; s < KolKon; ++s) {
        uint8_t g = CountBits(SdnfTerms[s].Value, 1);
        Append(Groups, GroupsCap, GroupSizes, g, SdnfTerms[s]);
    }
    FitMerged();
}

void RemoveDuplicates()
{
    for (int g = 0; g < GroupCount; ++g) {
        TTerm* row = Groups[g];
        int a = 0;
        while (a + 1 < GroupSizes[g]) {
            int b = a + 1;
            while (b < GroupSizes[g]) {
                // Gluing can reach one term twice: with two variables, 0- with 1- and -0 with -1
                // both give --. After a removal b stays put, because the next term has moved into
                // its slot.
                if (row[b].Value == row[a].Value && row[b].Mask == row[a].Mask) {
                    for (int m = b + 1; m < GroupSizes[g]; ++m)
                        row[m - 1] = row[m];
                    GroupSizes[g] = static_cast<uint8_t>(GroupSizes[g] - 1);
                } else {
                    ++b;
                }
            }
            ++a;
        }
    }
}

void TryGlue(uint8_t i, uint8_t j, uint8_t k)
{
    // These references stay valid through Append, which may reallocate rows of NextGroups but not
    // of Groups.
    const TTerm& a = Groups[i][j];
    const TTerm& b = Groups[i + 1][k];
    // A zero in e marks a position where the values or masks differ. For 010 and 011 under mask
    // 111 only the last bit differs, giving mask 110, value 010. If a already has mask 110, the
    // result equals a and b is absorbed.
    uint32_t e = EqualBits(a.Value, b.Value) & EqualBits(a.Mask, b.Mask);
    if (CountBits(e, 0) >= 2)
        return;
    TTerm r;
    r.Mask = a.Mask & b.Mask & e;
    r.Value = a.Value & b.Value & e;
    uint8_t t = CountBits(r.Value, 1);
    Append(NextGroups, NextGroupsCap, NextGroupSizes, t, r);
    Merged[i + 1][k] = 1;
    Merged[i][j] = 1;
}

void GlueAll()
{
    GluePasses = 0;
    SortIntoGroups();
    RemoveDuplicates();
    bool glued;
    do {
        glued = false;
        for (int i = 0; i < KolPer; ++i) {
            for (int j = 0; j < GroupSizes[i]; ++j) {
                for (int k = 0; k < GroupSizes[i + 1]; ++k)
                    TryGlue(uint8_t(i), uint8_t(j), uint8_t(k));
                // An unglued term moves on unchanged, so the final pass only copies and Groups
                // ends up holding the primes.
                if (Merged[i][j] == 1)
                    glued = true;
                else
                    Append(NextGroups, NextGroupsCap, NextGroupSizes, i, Groups[i][j]);
            }
        }
        // The top group holds at most the all-positive conjunction; nothing glues into it.
        if (GroupSizes[KolPer] == 1 && Merged[KolPer][0] == 0) {
            NextGroups[KolPer][0] = Groups[KolPer][0];
            NextGroupSizes[KolPer] = 1;
        }
        ClearMerged();
        std::swap(Groups, NextGroups);
        std::swap(GroupSizes, NextGroupSizes);
        std::swap(GroupsCap, NextGroupsCap);
        // The swapped-in rows may have grown past their Merged rows, which the next pass indexes
        // by the same slots.
        FitMerged();
        for (int g = 0; g <= KolPer; ++g)
            NextGroupSizes[g] = 0;
        ++GluePasses;
        if (GluePassHook)
            GluePassHook(GluePasses);
        RemoveDuplicates();
    } while (glued);
}

void CountPrimes()
{
    // Summed as int because the groups together can exceed 255 even when no single one does.
    const int n = HeldTerms();
    if (n > UINT8_MAX)
        throw std::length_error("gluing: more than 255 prime implicants");
    PrimeCount = static_cast<uint8_t>(n);
    Primes = NewArray<TTerm>(PrimeCount);
    Cover = NewArray<int32_t*>(PrimeCount);
    for (int p = 0; p < PrimeCount; ++p)
        Cover[p] = NewArray<int32_t>(KolKon);
    Choice = NewArray<uint8_t>(PrimeCount);
}

void CopyPrimes()
{
    int n = 0;
    for (int g = 0; g < GroupCount; ++g)
        for (int s = 0; s < GroupSizes[g]; ++s)
            Primes[n++] = Groups[g][s];
}

void FreeGluing()
{
    FreeGroupTable(Groups);
    FreeGroupTable(NextGroups);
    FreeArray(GroupSizes);
    FreeArray(NextGroupSizes);
    FreeGroupTable(Merged);
    FreeArray(GroupsCap);
    FreeArray(NextGroupsCap);
    FreeArray(MergedCap);
}
