// Inside the method module: the depth-first search over the irredundant covers of the reduced
// chart that lists and counts the dead-end forms (DeadEnds.cpp), and the store of the forms it
// finds.
#pragma once

#include "Chart.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace method {

// The dead-end forms found while they are listed: each as its candidates of the reduced chart,
// a bit set in a slot of one shared array. Every form holds the whole core, and the candidates
// are numbered in the primes' order, so of two forms of as many primes the one with the least
// candidate not in the other comes first, as their ascending lists of primes would.
struct Found {
    int literals = 0;
    int size = 0;
    uint64_t firstWord = 0;  // the bit set's first word (candidates 0…63), kept at hand for comparing
    size_t slot = 0;
};

class FoundStore {
public:
    explicit FoundStore(size_t words) : words_(words) {}

    bool Before(const Found& a, const Found& b) const
    {
        if (a.literals != b.literals)
            return a.literals < b.literals;
        if (a.size != b.size)
            return a.size < b.size;
        if (const uint64_t d = a.firstWord ^ b.firstWord)
            return (a.firstWord & (d & -d)) != 0;
        const uint64_t* x = Bits(a);
        const uint64_t* y = Bits(b);
        for (size_t k = 1; k < words_; ++k)
            if (const uint64_t d = x[k] ^ y[k])
                return (x[k] & (d & -d)) != 0;
        return false;
    }
    Found Make(int literals, const std::vector<int>& chosen)
    {
        Found f{literals, int(chosen.size()), 0, bits_.size() / words_};
        bits_.resize(bits_.size() + words_, 0);
        uint64_t* b = &bits_[f.slot * words_];
        for (int c : chosen)
            b[c >> 6] |= uint64_t(1) << (c & 63);
        f.firstWord = b[0];
        return f;
    }
    const uint64_t* Bits(const Found& f) const { return &bits_[f.slot * words_]; }
    size_t Words() const { return words_; }

private:
    size_t words_;
    std::vector<uint64_t> bits_;
};

// Depth-first search over the irredundant covers of the reduced chart: a column not yet
// covered is picked (the one with the fewest candidates left), and each of its candidates
// tried in turn, the ones tried before it left out of the later branches, so every cover is
// reached once. A branch ends as soon as a chosen prime has no column of its own left.
// Words: the 64-column words the chart needs (1 up to 6 variables).
template <int Words>
class CoverSearch {
public:
    CoverSearch(const ReducedChart& r) : r_(r), count_(256, 0), sum_(256, 0), open_(256, 0), own_(r.primes.size(), 0),
                                    excluded_(r.primes.size(), 0)
    {
        for (size_t c = 0; c < r.coveringPrimes.size(); ++c)
            open_[c] = int(r.coveringPrimes[c].size());
        chosen_.reserve(r.primes.size());
        tried_.reserve(r.primes.size() * 4);
    }

    // What to do with a complete cover; returns false to stop the search.
    std::function<bool(const std::vector<int>& chosen, int cost)> onCover;
    // Prunes a branch whose cost plus a lower bound of what is left exceeds this.
    int costLimit = INT_MAX;
    bool useBound = false;
    uint64_t budget = UINT64_MAX;  // nodes
    bool exhausted = false;
    bool stopped = false;
    bool pruned = false;  // some branch was cut by the bound,
    int cheapestPruned = INT_MAX;  // and the least its cost and bound came to
    uint64_t Nodes() const { return nodes_; }

    void Run()
    {
        ColumnSet uncovered = r_.all;
        Visit(uncovered, 0);
    }

private:
    const ReducedChart& r_;
    std::vector<int> chosen_;
    std::vector<int> count_, sum_;  // per column: chosen primes covering it, the sum of their numbers
    std::vector<int> open_;         // per column: candidates not left out
    std::vector<int> own_;          // per candidate: columns only it covers among the chosen
    std::vector<char> excluded_;
    std::vector<int> tried_;  // the candidates each open node has tried, node after node
    uint64_t nodes_ = 0;

    static bool Empty(const ColumnSet& c)
    {
        uint64_t any = 0;
        for (int k = 0; k < Words; ++k)
            any |= c.w[k];
        return !any;
    }
    static void Strip(ColumnSet& from, const ColumnSet& c)
    {
        for (int k = 0; k < Words; ++k)
            from.w[k] &= ~c.w[k];
    }

    int Bound(ColumnSet uncovered) const
    {
        // Columns no two of which share a candidate: each needs a prime of its own.
        int bound = 0;
        while (!Empty(uncovered)) {
            const int c = uncovered.First();
            int cheapest = INT_MAX;
            for (int p : r_.coveringPrimes[c])
                if (!excluded_[p]) {
                    cheapest = std::min(cheapest, r_.cost[p]);
                    Strip(uncovered, r_.cols[p]);
                }
            if (cheapest == INT_MAX)
                return INT_MAX / 2;
            bound += cheapest;
        }
        return bound;
    }

    void Exclude(int p, bool out)
    {
        excluded_[p] = out;
        const ColumnSet& c = r_.cols[p];
        for (int k = 0; k < Words; ++k)
            for (uint64_t w = c.w[k]; w; w &= w - 1)
                open_[k * 64 + std::countr_zero(w)] += out ? -1 : 1;
    }

    // Adds candidate p; false when some chosen prime lost its last column of its own.
    bool Add(int p)
    {
        bool ok = true;
        own_[p] = 0;
        const ColumnSet& c = r_.cols[p];
        for (int k = 0; k < Words; ++k)
            for (uint64_t w = c.w[k]; w; w &= w - 1) {
                const int col = k * 64 + std::countr_zero(w);
                if (count_[col] == 0) {
                    ++own_[p];
                } else if (count_[col] == 1) {
                    const int q = sum_[col];
                    if (--own_[q] == 0)
                        ok = false;
                }
                ++count_[col];
                sum_[col] += p;
            }
        chosen_.push_back(p);
        return ok;
    }

    void Remove(int p)
    {
        const ColumnSet& c = r_.cols[p];
        for (int k = 0; k < Words; ++k)
            for (uint64_t w = c.w[k]; w; w &= w - 1) {
                const int col = k * 64 + std::countr_zero(w);
                --count_[col];
                sum_[col] -= p;
                if (count_[col] == 1)
                    ++own_[sum_[col]];
            }
        chosen_.pop_back();
    }

    // Whether the bound cuts the branch: its cost and the bound exceed the limit.
    bool Prune(const ColumnSet& uncovered, int spent)
    {
        const int b = spent + Bound(uncovered);
        if (b <= costLimit)
            return false;
        if (b < INT_MAX / 2) {  // else no cover lies below
            pruned = true;
            cheapestPruned = std::min(cheapestPruned, b);
        }
        return true;
    }

    // The uncovered column with the fewest candidates left (the first of those); -1 when one
    // has none.
    int FewestOpen(const ColumnSet& uncovered) const
    {
        int pick = -1, fewest = INT_MAX;
        for (int k = 0; k < Words; ++k)
            for (uint64_t w = uncovered.w[k]; w; w &= w - 1) {
                const int col = k * 64 + std::countr_zero(w);
                const int n = open_[col];
                if (n < fewest) {
                    fewest = n;
                    pick = col;
                }
            }
        return fewest == 0 ? -1 : pick;
    }

    void Visit(const ColumnSet& uncovered, int spent)
    {
        if (stopped)
            return;
        if (++nodes_ > budget) {
            exhausted = stopped = true;
            return;
        }
        if (Empty(uncovered)) {
            if (!onCover(chosen_, spent))
                stopped = true;
            return;
        }
        if (useBound && costLimit != INT_MAX && Prune(uncovered, spent))
            return;
        const int pick = FewestOpen(uncovered);
        if (pick < 0)
            return;
        const size_t mark = tried_.size();
        for (int p : r_.coveringPrimes[pick]) {
            if (excluded_[p])
                continue;
            if (Add(p)) {
                ColumnSet rest = uncovered;
                Strip(rest, r_.cols[p]);
                Visit(rest, spent + r_.cost[p]);
            }
            Remove(p);
            if (stopped)
                break;
            Exclude(p, true);
            tried_.push_back(p);
        }
        for (size_t i = mark; i < tried_.size(); ++i)
            Exclude(tried_[i], false);
        tried_.resize(mark);
    }
};

// Runs f with the type of cover search the chart needs (std::type_identity of it): the one
// on as many words as its columns take.
template <class F>
void WithCoverSearch(const ReducedChart& r, F&& f)
{
    if (r.coveringPrimes.size() <= 64)
        f(std::type_identity<CoverSearch<1>>{});
    else if (r.coveringPrimes.size() <= 128)
        f(std::type_identity<CoverSearch<2>>{});
    else
        f(std::type_identity<CoverSearch<4>>{});
}

}  // namespace method
