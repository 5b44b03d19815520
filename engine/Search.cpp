// Dead-end DNF search.
//
// The walk is the one of the coverage table: at each selection, probe every one-prime
// extension (highest index first) and record each that covers every conjunction and
// contains no recorded DNF; extend the selection (highest index first) only when the
// probe recorded nothing. SearchTups follows that walk on bit masks and skips subtrees
// that provably record nothing, so it records the same DNFs in the same order: a subtree
// is skipped when no selection in it covers every conjunction and contains no recorded DNF
// (decided by propagation and a small branching search, with the recorded DNFs held as one
// bit set per prime).
#include "Engine.h"
#include "testing/EngineTesting.h"

#include <array>
#include <bit>
#include <memory>
#include <vector>

bool SearchForceWide = false;

// ---- the coverage table, step by step ---------------------------------------------

namespace {
bool Covers(const TTerm& prime, const TTerm& conj)
{
    return (prime.Mask & conj.Value) == prime.Value;
}
}  // namespace

void MarkRow(uint8_t row, uint8_t count, TTerm* primes, TTerm* sdnf, int32_t** cover)
{
    Choice[row] = 1;
    for (int c = 0; c < count; ++c)
        if (Covers(primes[row], sdnf[c]))
            cover[row][c] = 1;
}

void UnmarkRow(uint8_t row, uint8_t count, int32_t** cover)
{
    Choice[row] = 0;
    for (int c = 0; c < count; ++c)
        cover[row][c] = 0;
}

uint8_t ColumnCovered(uint8_t col, uint8_t rows, int32_t** cover)
{
    for (int r = 0; r < rows; ++r)
        if (cover[r][col] == 1)
            return 1;
    return 0;
}

uint8_t AllCovered(uint8_t cols, uint8_t rows, int32_t** cover)
{
    for (int c = 0; c < cols; ++c)
        if (ColumnCovered(uint8_t(c), rows, cover) == 0)
            return 0;
    return 1;
}

uint8_t IsNewCover(uint8_t* choice)
{
    for (int t = 0; t < TupCount; ++t) {
        bool missing = false;
        for (int k = 0; k < PrimeCount; ++k) {
            if (choice[k] < TupChoices[t][k]) {
                missing = true;
                break;
            }
        }
        if (!missing)
            return 0;
    }
    return 1;
}

// ---- the search on bit masks -------------------------------------------------------

namespace {

template <int W>
struct Bits {
    std::array<uint64_t, W> w{};

    void Set(int i) { w[i >> 6] |= uint64_t(1) << (i & 63); }
    void Clear(int i) { w[i >> 6] &= ~(uint64_t(1) << (i & 63)); }
    bool Test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    Bits operator|(const Bits& o) const
    {
        Bits r;
        for (int k = 0; k < W; ++k)
            r.w[k] = w[k] | o.w[k];
        return r;
    }
    Bits operator&(const Bits& o) const
    {
        Bits r;
        for (int k = 0; k < W; ++k)
            r.w[k] = w[k] & o.w[k];
        return r;
    }
    Bits AndNot(const Bits& o) const
    {
        Bits r;
        for (int k = 0; k < W; ++k)
            r.w[k] = w[k] & ~o.w[k];
        return r;
    }
    bool operator==(const Bits& o) const { return w == o.w; }
    bool Empty() const
    {
        for (int k = 0; k < W; ++k)
            if (w[k])
                return false;
        return true;
    }
    bool SubsetOf(const Bits& o) const
    {
        for (int k = 0; k < W; ++k)
            if (w[k] & ~o.w[k])
                return false;
        return true;
    }
    // Exactly one bit set.
    bool Single() const
    {
        int n = 0;
        for (int k = 0; k < W; ++k)
            n += std::popcount(w[k]);
        return n == 1;
    }
    int Lowest() const
    {
        for (int k = 0; k < W; ++k)
            if (w[k])
                return k * 64 + std::countr_zero(w[k]);
        return -1;
    }
};

// A set of recorded DNFs by their number; at most MaxTups are ever held.
struct RecordSet {
    uint64_t lo = 0, hi = 0;

    void Set(int i) { (i < 64 ? lo : hi) |= uint64_t(1) << (i & 63); }
    RecordSet operator|(const RecordSet& o) const { return {lo | o.lo, hi | o.hi}; }
    RecordSet operator&(const RecordSet& o) const { return {lo & o.lo, hi & o.hi}; }
    RecordSet AndNot(const RecordSet& o) const { return {lo & ~o.lo, hi & ~o.hi}; }
    bool Any() const { return (lo | hi) != 0; }
};
static_assert(MaxTups <= 128, "a RecordSet holds 128 records");

template <int W>
class Searcher {
public:
    using B = Bits<W>;

    Searcher()
        : P(PrimeCount), K(KolKon), cov(P), suffix(P + 1), colPrimes(K), holding(P)
    {
        for (int c = 0; c < K; ++c)
            full.Set(c);
        for (int p = 0; p < P; ++p)
            for (int c = 0; c < K; ++c)
                if (Covers(Primes[p], SdnfTerms[c])) {
                    cov[p].Set(c);
                    colPrimes[c].Set(p);
                }
        for (int p = P - 1; p >= 0; --p)
            suffix[p] = suffix[p + 1] | cov[p];
        for (int t = 0; t < TupCount; ++t) {
            B r;
            for (int k = 0; k < P; ++k)
                if (TupChoices[t][k])
                    r.Set(k);
            AddRecord(r);
        }
    }

    void Run(int start)
    {
        B sel, covered;
        for (int p = 0; p < P; ++p)
            if (Choice[p])
                sel.Set(p);
        for (int c = 0; c < K; ++c)
            if (ColumnCovered(uint8_t(c), uint8_t(P), Cover))
                covered.Set(c);
        Walk(sel, covered, start);
    }

private:
    const int P, K;
    B full;
    std::vector<B> cov;        // conjunctions each prime covers
    std::vector<B> suffix;     // suffix[i]: conjunctions covered by primes i … P - 1
    std::vector<B> colPrimes;  // primes covering each conjunction
    std::vector<RecordSet> holding;  // the recorded DNFs that hold each prime
    RecordSet allRecords;
    int recordCount = 0;
    bool stopped = false;

    void AddRecord(const B& sel)
    {
        for (int p = 0; p < P; ++p)
            if (sel.Test(p))
                holding[p].Set(recordCount);
        allRecords.Set(recordCount);
        ++recordCount;
    }

    // The recorded DNFs with at least one prime outside sel (once), and with two or more
    // (twice): a DNF outside once is contained in sel.
    void Outside(const B& sel, RecordSet& once, RecordSet& twice) const
    {
        once = twice = RecordSet{};
        for (int k = 0; k < W; ++k) {
            const int bits = P - k * 64;  // primes in this word
            if (bits <= 0)
                break;
            uint64_t out = ~sel.w[k];
            if (bits < 64)
                out &= (uint64_t(1) << bits) - 1;
            while (out) {
                int p = k * 64 + std::countr_zero(out);
                out &= out - 1;
                twice = twice | (once & holding[p]);
                once = once | holding[p];
            }
        }
    }

    bool IsNew(const B& sel) const
    {
        RecordSet once, twice;
        Outside(sel, once, twice);
        return !allRecords.AndNot(once).Any();
    }

    // Everything is allocated before anything changes: a failed allocation leaves the
    // recorded DNFs and TupCount as they were.
    void Record(const B& sel)
    {
        if (TupCount >= MaxTups) {
            TupStopped = 1;
            stopped = true;
            return;
        }
        std::unique_ptr<uint8_t*[]> choices(NewArray<uint8_t*>(TupCount + 1));
        std::unique_ptr<TTerm*[]> terms(NewArray<TTerm*>(TupCount + 1));
        std::unique_ptr<uint8_t[]> ch(NewArray<uint8_t>(P));
        std::unique_ptr<TTerm[]> tt(NewArray<TTerm>(P));
        for (int d = 0; d < TupCount; ++d) {
            choices[d] = TupChoices[d];
            terms[d] = TupTerms[d];
        }
        int n = 0;
        for (int k = 0; k < P; ++k) {
            ch[k] = sel.Test(k) ? 1 : 0;
            if (ch[k])
                tt[n++] = Primes[k];
        }
        for (; n < P; ++n)
            tt[n].Mask = 0;
        choices[TupCount] = ch.release();
        terms[TupCount] = tt.release();
        delete[] TupChoices;
        delete[] TupTerms;
        TupChoices = choices.release();
        TupTerms = terms.release();
        ++TupCount;
        AddRecord(sel);
    }

    // Narrows a part of the search: sel ⊆ X ⊆ sel ∪ avail, X to cover every conjunction
    // and to contain no recorded DNF. A recorded DNF that lacks one prime of sel keeps that
    // prime out; a conjunction that only one prime of avail covers takes it in; repeated.
    // False when no X can be left.
    bool Propagate(B& sel, B& covered, B& avail) const
    {
        for (;;) {
            bool changed = false;
            RecordSet once, twice;
            Outside(sel, once, twice);
            if (allRecords.AndNot(once).Any())
                return false;
            RecordSet single = once.AndNot(twice);
            if (single.Any()) {
                for (int k = 0; k < W; ++k) {
                    uint64_t a = avail.w[k];
                    while (a) {
                        int p = k * 64 + std::countr_zero(a);
                        a &= a - 1;
                        if ((holding[p] & single).Any()) {
                            avail.Clear(p);
                            changed = true;
                        }
                    }
                }
            }
            for (int c = 0; c < K; ++c) {
                if (covered.Test(c))
                    continue;
                B can = colPrimes[c] & avail;
                if (can.Empty())
                    return false;
                if (can.Single()) {
                    int p = can.Lowest();
                    sel.Set(p);
                    avail.Clear(p);
                    covered = covered | cov[p];
                    changed = true;
                }
            }
            if (!changed)
                return true;
        }
    }

    // Whether some selection sel ⊆ X ⊆ sel ∪ avail covers every conjunction and contains no
    // recorded DNF: propagation, then a branch over the primes that could cover the
    // conjunction with the fewest of them. Nothing below a part without such an X can be
    // recorded, and recorded DNFs only accumulate.
    bool Feasible(B sel, B covered, B avail) const
    {
        if (!Propagate(sel, covered, avail))
            return false;
        if (covered == full)
            return true;
        int fewest = 1 << 30;
        B bestCan;
        for (int c = 0; c < K; ++c) {
            if (covered.Test(c))
                continue;
            B can = colPrimes[c] & avail;
            int n = 0;
            for (int k = 0; k < W; ++k)
                for (uint64_t x = can.w[k]; x; x &= x - 1)
                    ++n;
            if (n < fewest) {
                fewest = n;
                bestCan = can;
            }
        }
        for (int k = 0; k < W; ++k) {
            uint64_t x = bestCan.w[k];
            while (x) {
                int p = k * 64 + std::countr_zero(x);
                x &= x - 1;
                B s2 = sel;
                s2.Set(p);
                B a2 = avail;
                a2.Clear(p);
                if (Feasible(s2, covered | cov[p], a2))
                    return true;
                avail.Clear(p);  // the later branches go without p
            }
        }
        return false;
    }

    bool MayRecord(const B& sel, const B& covered, int start) const
    {
        B avail;
        for (int p = start; p < P; ++p)
            avail.Set(p);
        return Feasible(sel, covered, avail);
    }

    void Walk(const B& sel, const B& covered, int start)
    {
        bool recorded = false;
        for (int i = P - 1; i >= start; --i) {
            if ((covered | cov[i]) == full) {
                B x = sel;
                x.Set(i);
                if (IsNew(x)) {
                    Record(x);
                    if (stopped)
                        return;
                    recorded = true;
                }
            }
        }
        if (recorded)
            return;
        for (int i = P - 1; i >= start; --i) {
            B c = covered | cov[i];
            // Every extension of a covering selection contains the DNF its probe
            // recorded or found already recorded.
            if (c == full)
                continue;
            // Below i nothing can complete the cover when even all higher primes cannot.
            if (!((c | suffix[i + 1]) == full))
                continue;
            B x = sel;
            x.Set(i);
            if (recordCount > 0 && !MayRecord(x, c, i + 1))
                continue;
            Walk(x, c, i + 1);
            if (stopped)
                return;
        }
    }
};

}  // namespace

void SearchTups(uint8_t start)
{
    if (PrimeCount <= 64 && KolKon <= 64 && !SearchForceWide) {
        Searcher<1> s;
        s.Run(start);
    } else {
        Searcher<4> s;
        s.Run(start);
    }
}
