#include "Method.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace method {

int SideSolution::Literals(const std::vector<int>& which) const
{
    int n = 0;
    for (int p : which)
        n += primes[p].Literals();
    return n;
}

namespace {

// Bits of a word, without relying on a population-count instruction.
inline int Popcount(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((x * 0x0101010101010101u) >> 56);
}

// A set of chart columns (at most 256: every set of 8 variables).
struct Cols {
    std::array<uint64_t, 4> w{};
    void Set(int i) { w[i >> 6] |= uint64_t(1) << (i & 63); }
    bool Test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    bool Empty() const { return !(w[0] | w[1] | w[2] | w[3]); }
    bool Meets(const Cols& o) const
    {
        return (w[0] & o.w[0]) | (w[1] & o.w[1]) | (w[2] & o.w[2]) | (w[3] & o.w[3]);
    }
    bool Within(const Cols& o) const  // every column of this is in o
    {
        return !((w[0] & ~o.w[0]) | (w[1] & ~o.w[1]) | (w[2] & ~o.w[2]) | (w[3] & ~o.w[3]));
    }
    void Remove(const Cols& o)
    {
        for (int k = 0; k < 4; ++k)
            w[k] &= ~o.w[k];
    }
    int First() const
    {
        for (int k = 0; k < 4; ++k)
            if (w[k])
                return k * 64 + std::countr_zero(w[k]);
        return -1;
    }
};

// ---- gluing ------------------------------------------------------------------------------

// A term's number among the 4^n word pairs of n variables.
int Key(const Term& t, int n) { return int(t.mask << n | t.value); }

// The textbook levels: level k holds the terms of vars - k literals formed by gluing two
// terms of level k - 1 that differ in one variable.
void Glue(SideSolution& s, const std::vector<uint32_t>& all, const std::vector<char>& isTarget)
{
    const int n = s.vars;
    const uint32_t full = (1u << n) - 1;
    std::vector<int> at(size_t(1) << 2 * n, -1);  // a term's position in the current level
    std::vector<Term> level;
    for (uint32_t v : all)
        level.push_back({full, v});
    std::vector<char> seen(size_t(1) << 2 * n, 0);  // a term formed at the next level
    int duplicates = 0;
    for (int literals = n; !level.empty(); --literals) {
        GlueLevel out;
        out.literals = literals;
        out.groups.resize(n + 1);
        out.duplicatesRemoved = duplicates;
        for (size_t i = 0; i < level.size(); ++i)
            at[Key(level[i], n)] = int(i);
        std::vector<char> glued(level.size(), 0);
        std::vector<Term> next;
        std::vector<int> nextAt;
        duplicates = 0;
        // In group order: a term with the bit clear glues with the same term with it set.
        std::vector<int> order(level.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return Popcount(level[a].value) < Popcount(level[b].value);
        });
        for (int i : order) {
            const Term& a = level[i];
            for (int b = 0; b < n; ++b) {  // the partners in ascending order
                const uint32_t bit = 1u << b;
                if (!(a.mask & bit) || (a.value & bit))
                    continue;
                const int j = at[Key({a.mask, a.value | bit}, n)];
                if (j < 0)
                    continue;
                glued[i] = glued[j] = 1;
                const Term r{a.mask & ~bit, a.value};
                if (seen[Key(r, n)]) {
                    ++duplicates;
                    continue;
                }
                seen[Key(r, n)] = 1;
                next.push_back(r);
            }
        }
        for (int i : order) {
            GlueTerm g;
            g.term = level[i];
            g.sets = CoveredSets(level[i], n);
            g.glued = glued[i];
            g.dontCareOnly = std::none_of(g.sets.begin(), g.sets.end(), [&](uint32_t x) { return isTarget[x]; });
            out.groups[Popcount(level[i].value)].push_back(std::move(g));
        }
        for (const Term& t : level)
            at[Key(t, n)] = -1;
        for (const Term& t : next)
            seen[Key(t, n)] = 0;
        s.levels.push_back(std::move(out));
        level = std::move(next);
    }
}

// The order the main window's gluing leaves its primes in: the sets sorted into groups by
// their number of ones, then pass after pass every pair of neighbouring groups glued, the
// terms that glued with nothing carried over, duplicates dropped (the first kept).
std::vector<Term> EngineOrder(int n, const std::vector<uint32_t>& input)
{
    const uint32_t full = (1u << n) - 1;
    std::vector<std::vector<Term>> groups(n + 1);
    std::vector<char> seen(size_t(1) << 2 * n, 0);
    std::vector<int> at(size_t(1) << 2 * n, -1);  // a term's position in its group
    std::vector<int> partners;
    auto dedupe = [&seen, n](std::vector<Term>& row) {
        std::vector<Term> kept;
        for (const Term& t : row)
            if (!seen[Key(t, n)]) {
                seen[Key(t, n)] = 1;
                kept.push_back(t);
            }
        for (const Term& t : kept)
            seen[Key(t, n)] = 0;
        row = std::move(kept);
    };
    for (uint32_t v : input)
        groups[Popcount(v)].push_back({full, v});
    for (auto& g : groups)
        dedupe(g);
    bool glued;
    do {
        glued = false;
        std::vector<std::vector<Term>> next(n + 1);
        std::vector<std::vector<char>> merged(n + 1);
        for (int g = 0; g <= n; ++g)
            merged[g].assign(groups[g].size(), 0);
        for (int i = 0; i < n; ++i) {
            // a's partners in the next group differ from it in one variable: the same mask, one
            // more bit in the value. They are glued in the next group's order.
            for (size_t k = 0; k < groups[i + 1].size(); ++k)
                at[Key(groups[i + 1][k], n)] = int(k);
            for (size_t j = 0; j < groups[i].size(); ++j) {
                const Term& a = groups[i][j];
                partners.clear();
                for (uint32_t free = a.mask & ~a.value; free; free &= free - 1) {
                    const int k = at[Key({a.mask, a.value | (free & -free)}, n)];
                    if (k >= 0)
                        partners.push_back(k);
                }
                std::sort(partners.begin(), partners.end());
                for (int k : partners) {
                    const uint32_t diff = a.value ^ groups[i + 1][size_t(k)].value;
                    const Term r{a.mask & ~diff, a.value};
                    next[Popcount(r.value)].push_back(r);
                    merged[i][j] = merged[i + 1][size_t(k)] = 1;
                }
                if (merged[i][j])
                    glued = true;
                else
                    next[i].push_back(a);
            }
            for (const Term& b : groups[i + 1])
                at[Key(b, n)] = -1;
        }
        if (groups[n].size() == 1 && !merged[n][0])
            next[n] = {groups[n][0]};
        groups = std::move(next);
        for (auto& g : groups)
            dedupe(g);
    } while (glued);
    std::vector<Term> primes;
    for (auto& g : groups)
        for (const Term& t : g)
            primes.push_back(t);
    return primes;
}

// ---- covers ------------------------------------------------------------------------------

// The chart left after the core, as a set system: which columns each candidate prime covers
// and which candidates cover each column. Every search below runs over it.
struct Reduced {
    std::vector<int> primes;          // candidate primes (indices into SideSolution::primes)
    std::vector<int> cost;            // literals of each candidate
    std::vector<Cols> cols;           // columns of each candidate
    std::vector<std::vector<int>> by; // candidates of each column, cheapest first
    Cols all;                         // the columns to cover
};

// The dead-end forms found while they are listed: each as its candidates of the reduced chart,
// a bit set in a slot of one shared array. Every form holds the whole core, and the candidates
// are numbered in the primes' order, so of two forms of as many primes the one with the least
// candidate not in the other comes first, as their ascending lists of primes would.
struct Found {
    int literals = 0;
    int size = 0;
    uint64_t first = 0;  // the first word of the bit set, kept at hand for comparing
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
        if (const uint64_t d = a.first ^ b.first)
            return (a.first & (d & -d)) != 0;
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
        f.first = b[0];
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
    CoverSearch(const Reduced& r) : r_(r), count_(256, 0), sum_(256, 0), open_(256, 0), own_(r.primes.size(), 0),
                                    excluded_(r.primes.size(), 0)
    {
        for (size_t c = 0; c < r.by.size(); ++c)
            open_[c] = int(r.by[c].size());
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
        Cols uncovered = r_.all;
        Visit(uncovered, 0);
    }

private:
    const Reduced& r_;
    std::vector<int> chosen_;
    std::vector<int> count_, sum_;  // per column: chosen primes covering it, the sum of their numbers
    std::vector<int> open_;         // per column: candidates not left out
    std::vector<int> own_;          // per candidate: columns only it covers among the chosen
    std::vector<char> excluded_;
    std::vector<int> tried_;  // the candidates each open node has tried, node after node
    uint64_t nodes_ = 0;

    static bool Empty(const Cols& c)
    {
        uint64_t any = 0;
        for (int k = 0; k < Words; ++k)
            any |= c.w[k];
        return !any;
    }
    static void Strip(Cols& from, const Cols& c)
    {
        for (int k = 0; k < Words; ++k)
            from.w[k] &= ~c.w[k];
    }

    int Bound(Cols uncovered) const
    {
        // Columns no two of which share a candidate: each needs a prime of its own.
        int bound = 0;
        while (!Empty(uncovered)) {
            const int c = uncovered.First();
            int cheapest = INT_MAX;
            for (int p : r_.by[c])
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
        const Cols& c = r_.cols[p];
        for (int k = 0; k < Words; ++k)
            for (uint64_t w = c.w[k]; w; w &= w - 1)
                open_[k * 64 + std::countr_zero(w)] += out ? -1 : 1;
    }

    // Adds candidate p; false when some chosen prime lost its last column of its own.
    bool Add(int p)
    {
        bool ok = true;
        own_[p] = 0;
        const Cols& c = r_.cols[p];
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
        const Cols& c = r_.cols[p];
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

    void Visit(const Cols& uncovered, int spent)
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
        if (useBound && costLimit != INT_MAX) {
            const int b = spent + Bound(uncovered);
            if (b > costLimit) {
                if (b < INT_MAX / 2) {  // else no cover lies below
                    pruned = true;
                    cheapestPruned = std::min(cheapestPruned, b);
                }
                return;
            }
        }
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
        if (fewest == 0)
            return;
        const size_t mark = tried_.size();
        for (int p : r_.by[pick]) {
            if (excluded_[p])
                continue;
            if (Add(p)) {
                Cols rest = uncovered;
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

// The least cost of a cover of the reduced chart, exactly: at every node the chart is reduced
// (a column with one prime left takes it; a column whose primes include all of another
// column's goes; a prime whose columns another no dearer prime has goes), two bounds prune
// (columns that share no prime; the Lagrangian bound, whose prices also settle the primes
// that cannot be in, or must be in, a cheaper cover), and the column with the fewest primes
// is branched on, the primes cheapest under the prices first, each prime tried being left out
// of the later branches.
class MinimumSearch {
public:
    explicit MinimumSearch(const Reduced& r) : r_(r), R_(int(r.primes.size())), W_((R_ + 63) / 64)
    {
        rowsOf_.assign(256, std::vector<uint64_t>(W_, 0));
        for (int p = 0; p < R_; ++p)
            for (int k = 0; k < 4; ++k)
                for (uint64_t w = r.cols[p].w[k]; w; w &= w - 1)
                    rowsOf_[k * 64 + std::countr_zero(w)][p >> 6] |= uint64_t(1) << (p & 63);
    }

    int best = INT_MAX;
    std::vector<int> bestChosen;
    uint64_t budget = UINT64_MAX;  // nodes; when spent, `best` is not proven
    int lowest = 0;                // a lower bound of the least cost, from the root
    bool exhausted = false;

    void Run()
    {
        std::vector<uint64_t> rows(W_, 0);
        for (int p = 0; p < R_; ++p)
            rows[p >> 6] |= uint64_t(1) << (p & 63);
        std::vector<int> chosen;
        Greedy(rows, r_.all);
        Visit(rows, r_.all, 0, chosen, {});
    }

private:
    const Reduced& r_;
    int R_, W_;
    std::vector<std::vector<uint64_t>> rowsOf_;  // the primes of each column
    uint64_t nodes_ = 0;

    static bool TestRow(const std::vector<uint64_t>& rows, int p) { return (rows[p >> 6] >> (p & 63)) & 1; }
    static void ClearRow(std::vector<uint64_t>& rows, int p) { rows[p >> 6] &= ~(uint64_t(1) << (p & 63)); }

    int Count(const std::vector<uint64_t>& rows, int col) const
    {
        int n = 0;
        for (int k = 0; k < W_; ++k)
            n += Popcount(rows[k] & rowsOf_[col][k]);
        return n;
    }
    bool RowsWithin(const std::vector<uint64_t>& rows, int a, int b) const  // rows of a ⊆ rows of b
    {
        for (int k = 0; k < W_; ++k)
            if (rows[k] & rowsOf_[a][k] & ~rowsOf_[b][k])
                return false;
        return true;
    }
    static Cols And(const Cols& a, const Cols& b)
    {
        Cols c;
        for (int k = 0; k < 4; ++k)
            c.w[k] = a.w[k] & b.w[k];
        return c;
    }
    template <class F>
    static void ForEach(const Cols& c, F f)
    {
        for (int k = 0; k < 4; ++k)
            for (uint64_t w = c.w[k]; w; w &= w - 1)
                f(k * 64 + std::countr_zero(w));
    }
    template <class F>
    void ForEachRow(const std::vector<uint64_t>& rows, int col, F f) const
    {
        for (int k = 0; k < W_; ++k)
            for (uint64_t w = rows[k] & rowsOf_[col][k]; w; w &= w - 1)
                f(k * 64 + std::countr_zero(w));
    }

    // Reduces in place; false when some column can no longer be covered.
    bool Reduce(std::vector<uint64_t>& rows, Cols& cols, int& cost, std::vector<int>& chosen, bool dominance) const
    {
        for (bool changed = true; changed;) {
            changed = false;
            bool dead = false;
            ForEach(cols, [&](int c) {
                if (dead || !cols.Test(c))
                    return;
                const int n = Count(rows, c);
                if (n == 0) {
                    dead = true;
                } else if (n == 1) {
                    ForEachRow(rows, c, [&](int p) {
                        chosen.push_back(p);
                        cost += r_.cost[p];
                        cols.Remove(r_.cols[p]);
                        ClearRow(rows, p);
                    });
                    changed = true;
                }
            });
            if (dead)
                return false;
            if (changed || !dominance)
                continue;
            // Column dominance.
            std::vector<int> list;
            ForEach(cols, [&](int c) { list.push_back(c); });
            for (size_t i = 0; i < list.size(); ++i)
                for (size_t j = 0; j < list.size(); ++j) {
                    if (i == j || !cols.Test(int(list[i])) || !cols.Test(int(list[j])))
                        continue;
                    // Covering list[j] covers list[i] when list[j]'s primes all cover list[i].
                    if (RowsWithin(rows, list[j], list[i]) && (!RowsWithin(rows, list[i], list[j]) || j < i)) {
                        Cols drop;
                        drop.Set(list[i]);
                        cols.Remove(drop);
                        changed = true;
                    }
                }
            // Row dominance.
            std::vector<int> live;
            for (int p = 0; p < R_; ++p)
                if (TestRow(rows, p))
                    live.push_back(p);
            std::vector<Cols> own(live.size());
            for (size_t i = 0; i < live.size(); ++i)
                own[i] = And(r_.cols[live[i]], cols);
            for (size_t i = 0; i < live.size(); ++i) {
                if (own[i].Empty()) {
                    ClearRow(rows, live[i]);
                    changed = true;
                    continue;
                }
                for (size_t j = 0; j < live.size(); ++j) {
                    if (i == j || !TestRow(rows, live[j]) || r_.cost[live[j]] > r_.cost[live[i]])
                        continue;
                    if (own[i].Within(own[j]) &&
                        (!own[j].Within(own[i]) || r_.cost[live[j]] < r_.cost[live[i]] || j < i)) {
                        ClearRow(rows, live[i]);
                        changed = true;
                        break;
                    }
                }
            }
        }
        return true;
    }

    // Columns taken in order of fewest primes, each with the primes' other columns struck out,
    // so no two share a prime: each needs a prime of its own.
    int Independent(const std::vector<uint64_t>& rows, Cols cols) const
    {
        int bound = 0;
        std::vector<std::pair<int, int>> order;  // primes left, column
        ForEach(cols, [&](int c) { order.push_back({Count(rows, c), c}); });
        std::sort(order.begin(), order.end());
        for (const auto& [count, c] : order) {
            if (!cols.Test(c))
                continue;
            int cheapest = INT_MAX;
            ForEachRow(rows, c, [&](int p) {
                cheapest = std::min(cheapest, r_.cost[p]);
                cols.Remove(r_.cols[p]);
            });
            bound += cheapest;
        }
        return bound;
    }

    // The Lagrangian bound: with a price u[c] ≥ 0 on every column left, every cover costs at
    // least Σ u[c] + Σ over the primes of min(0, cost − the prices of its columns), whatever
    // the prices. They are improved by subgradient steps from the given ones (the parent's,
    // or at the root each column's cheapest share of a prime's cost); the best are kept in u.
    // `reduced` gets each live prime's cost less its columns' prices under them.
    double Lagrange(const std::vector<uint64_t>& rows, const Cols& cols, std::vector<double>& u, int iterations,
                    int target, std::vector<double>& reduced) const
    {
        // The columns left numbered 0…k-1, each live prime as the list of its columns among them.
        std::vector<int> live, columns, at(256, -1), start{0}, cells;
        ForEach(cols, [&](int c) {
            at[c] = int(columns.size());
            columns.push_back(c);
        });
        for (int k = 0; k < W_; ++k)
            for (uint64_t w = rows[k]; w; w &= w - 1) {
                const int p = k * 64 + std::countr_zero(w);
                live.push_back(p);
                ForEach(And(r_.cols[p], cols), [&](int c) { cells.push_back(at[c]); });
                start.push_back(int(cells.size()));
            }
        const size_t K = columns.size(), L = live.size();
        std::vector<double> v(K), best(K), g(K);
        for (size_t j = 0; j < K; ++j)
            v[j] = u[size_t(columns[j])];
        best = v;
        double bestBound = -1e18, lambda = 2;
        int stale = 0;
        for (int it = 0; it <= iterations; ++it) {
            double bound = 0;
            for (size_t j = 0; j < K; ++j) {
                bound += v[j];
                g[j] = 1;
            }
            for (size_t i = 0; i < L; ++i) {
                double r = r_.cost[size_t(live[i])];
                for (int x = start[i]; x < start[i + 1]; ++x)
                    r -= v[size_t(cells[size_t(x)])];
                if (r < 0) {
                    bound += r;
                    for (int x = start[i]; x < start[i + 1]; ++x)
                        g[size_t(cells[size_t(x)])] -= 1;
                }
            }
            if (bound > bestBound + 1e-9) {
                bestBound = bound;
                best = v;
                stale = 0;
            } else if (++stale >= 4) {
                lambda /= 2;
                stale = 0;
            }
            if (it == iterations || std::ceil(bestBound - 1e-6) >= target || lambda < 1e-3)
                break;
            double norm = 0;
            for (size_t j = 0; j < K; ++j)
                if (v[j] > 0 || g[j] > 0)
                    norm += g[j] * g[j];
            if (norm == 0)
                break;  // the primes priced below cost cover every column exactly once: optimal
            const double step = lambda * std::max(double(target) - bound, 1.0) / norm;
            for (size_t j = 0; j < K; ++j)
                v[j] = std::max(0.0, v[j] + step * g[j]);
        }
        for (size_t j = 0; j < K; ++j)
            u[size_t(columns[j])] = best[j];
        reduced.assign(size_t(R_), 0);
        for (size_t i = 0; i < L; ++i) {
            double r = r_.cost[size_t(live[i])];
            for (int x = start[i]; x < start[i + 1]; ++x)
                r -= best[size_t(cells[size_t(x)])];
            reduced[size_t(live[i])] = r;
        }
        return bestBound;
    }

    // The prices the root starts from: each column's cheapest share of a prime's cost.
    std::vector<double> Shares(const std::vector<uint64_t>& rows, const Cols& cols) const
    {
        std::vector<double> u(256, 0);
        ForEach(cols, [&](int c) {
            double cheapest = 1e18;
            ForEachRow(rows, c, [&](int p) {
                int k = 0;
                const Cols mine = And(r_.cols[p], cols);
                for (int w = 0; w < 4; ++w)
                    k += Popcount(mine.w[w]);
                cheapest = std::min(cheapest, double(r_.cost[p]) / k);
            });
            u[c] = cheapest;
        });
        return u;
    }

    // A first cover, greedily: the prime with the least cost per column it adds.
    // The live prime with the least weight per column of `left` it covers; -1 when none covers
    // one.
    template <class Weight>
    int CheapestPerColumn(const std::vector<uint64_t>& rows, const Cols& left, Weight weight) const
    {
        int pick = -1;
        double ratio = 1e18;
        for (int p = 0; p < R_; ++p) {
            if (!TestRow(rows, p))
                continue;
            const Cols mine = And(r_.cols[p], left);
            int k = 0;
            for (int w = 0; w < 4; ++w)
                k += Popcount(mine.w[w]);
            if (k > 0 && weight(p) / k < ratio) {
                ratio = weight(p) / k;
                pick = p;
            }
        }
        return pick;
    }

    void Greedy(std::vector<uint64_t> rows, Cols cols)
    {
        int cost = 0;
        std::vector<int> chosen;
        while (!cols.Empty()) {
            const int pick = CheapestPerColumn(rows, cols, [&](int p) { return double(r_.cost[p]); });
            if (pick < 0)
                return;
            chosen.push_back(pick);
            cost += r_.cost[pick];
            cols.Remove(r_.cols[pick]);
            ClearRow(rows, pick);
        }
        best = cost;
        bestChosen = chosen;
    }

    // A cover from the prices: the primes priced below their cost, then the cheapest per
    // column added, then every prime that has no column of its own dropped, the dearest first.
    void FromPrices(const std::vector<uint64_t>& rows, const Cols& cols, int cost, const std::vector<int>& chosen,
                    const std::vector<double>& reduced)
    {
        std::vector<int> pick;
        Cols left = cols;
        for (int p = 0; p < R_; ++p)
            if (TestRow(rows, p) && reduced[p] < 0 && r_.cols[p].Meets(left)) {
                pick.push_back(p);
                left.Remove(r_.cols[p]);
            }
        while (!left.Empty()) {
            // Priced by what its cost exceeds its columns' prices, the cost breaking ties.
            const int next = CheapestPerColumn(
                rows, left, [&](int p) { return std::max(reduced[p], 0.0) + 1e-3 * r_.cost[p]; });
            if (next < 0)
                return;
            pick.push_back(next);
            left.Remove(r_.cols[next]);
        }
        std::stable_sort(pick.begin(), pick.end(), [&](int a, int b) { return r_.cost[a] > r_.cost[b]; });
        std::vector<int> count(256, 0);
        for (int p : pick)
            ForEach(And(r_.cols[p], cols), [&](int c) { ++count[c]; });
        int total = cost;
        std::vector<int> kept;
        for (int p : pick) {
            bool own = false;
            ForEach(And(r_.cols[p], cols), [&](int c) { own = own || count[c] == 1; });
            if (own) {
                kept.push_back(p);
                total += r_.cost[p];
            } else {
                ForEach(And(r_.cols[p], cols), [&](int c) { --count[c]; });
            }
        }
        if (total < best) {
            best = total;
            bestChosen = chosen;
            bestChosen.insert(bestChosen.end(), kept.begin(), kept.end());
        }
    }

    void Visit(std::vector<uint64_t> rows, Cols cols, int cost, std::vector<int> chosen, std::vector<double> u)
    {
        if (exhausted || ++nodes_ > budget) {
            exhausted = true;
            return;
        }
        const bool root = nodes_ == 1;
        std::vector<double> reduced;
        for (;;) {
            // Dominance costs a pass over all pairs: near the root, and on small charts.
            int columns = 0;
            for (int w = 0; w < 4; ++w)
                columns += Popcount(cols.w[w]);
            if (!Reduce(rows, cols, cost, chosen, chosen.size() < 3 || columns <= 48) || cost >= best)
                return;
            if (cols.Empty()) {
                best = cost;
                bestChosen = chosen;
                return;
            }
            if (cost + Independent(rows, cols) >= best)
                return;
            if (root)
                u = Shares(rows, cols);
            const double bound = Lagrange(rows, cols, u, root ? 150 : 30, best - cost, reduced);
            if (root)
                lowest = std::max(lowest, cost + int(std::ceil(bound - 1e-6)));
            if (cost + std::ceil(bound - 1e-6) >= best)
                return;
            FromPrices(rows, cols, cost, chosen, reduced);
            if (cost + std::ceil(bound - 1e-6) >= best)
                return;
            // A prime whose taking (or leaving) lifts the bound to the best found is left
            // (or taken).
            std::vector<int> taken;
            bool fixed = false;
            for (int p = 0; p < R_; ++p) {
                if (!TestRow(rows, p))
                    continue;
                if (reduced[p] > 0 && cost + std::ceil(bound + reduced[p] - 1e-6) >= best) {
                    ClearRow(rows, p);
                    fixed = true;
                } else if (reduced[p] < 0 && cost + std::ceil(bound - reduced[p] - 1e-6) >= best) {
                    taken.push_back(p);  // the bound counts it already: taken after the pass
                    fixed = true;
                }
            }
            for (int p : taken) {
                ClearRow(rows, p);
                chosen.push_back(p);
                cost += r_.cost[p];
                cols.Remove(r_.cols[p]);
            }
            if (!fixed)
                break;
        }
        int pick = -1, fewest = INT_MAX;
        ForEach(cols, [&](int c) {
            const int n = Count(rows, c);
            if (n < fewest) {
                fewest = n;
                pick = c;
            }
        });
        std::vector<int> options;
        ForEachRow(rows, pick, [&](int p) { options.push_back(p); });
        std::stable_sort(options.begin(), options.end(), [&](int a, int b) { return reduced[a] < reduced[b]; });
        for (int p : options) {
            std::vector<uint64_t> with = rows;
            ClearRow(with, p);
            Cols rest = cols;
            rest.Remove(r_.cols[p]);
            chosen.push_back(p);
            Visit(with, rest, cost + r_.cost[p], chosen, u);
            chosen.pop_back();
            ClearRow(rows, p);  // later branches go without p
        }
    }
};

// Runs f with the type of cover search the chart needs (std::type_identity of it): the one
// on as many words as its columns take.
template <class F>
void WithCoverSearch(const Reduced& r, F&& f)
{
    if (r.by.size() <= 64)
        f(std::type_identity<CoverSearch<1>>{});
    else if (r.by.size() <= 128)
        f(std::type_identity<CoverSearch<2>>{});
    else
        f(std::type_identity<CoverSearch<4>>{});
}

std::vector<int> Merge(const std::vector<int>& core, const Reduced& r, const std::vector<int>& chosen)
{
    // core and r.primes are ascending
    std::vector<int> mine(chosen);
    std::sort(mine.begin(), mine.end());
    for (int& c : mine)
        c = r.primes[c];
    std::vector<int> all(core.size() + mine.size());
    std::merge(core.begin(), core.end(), mine.begin(), mine.end(), all.begin());
    return all;
}

// ---- Petrick's method ------------------------------------------------------------------

using Product = std::vector<int>;  // ascending prime indices

bool Includes(const Product& big, const Product& small)
{
    return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

void Petrick(SideSolution& s, const Limits& limits)
{
    s.petrickLimit = limits.petrickExpandMax;
    for (int c : s.petrickColumns) {
        std::vector<int> sum;
        for (size_t p = 0; p < s.primes.size(); ++p)
            if (s.chart[p][c])
                sum.push_back(int(p));
        s.petrickSums.push_back(sum);
    }
    if (s.petrickSums.empty())
        return;
    // Absorption among the sums: a repeated sum, or one containing another, goes.
    for (size_t i = 0; i < s.petrickSums.size(); ++i) {
        bool absorbed = false;
        for (size_t j = 0; j < s.petrickSums.size() && !absorbed; ++j) {
            const auto& a = s.petrickSums[i];
            const auto& b = s.petrickSums[j];
            absorbed = j != i && Includes(a, b) && (a.size() > b.size() || j < i);
        }
        if (!absorbed)
            s.petrickKept.push_back(int(i));
    }
    // Products as bit sets of primes while multiplying out, W words each, one after another.
    const size_t W = (s.primes.size() + 63) / 64;
    using Bits = std::vector<uint64_t>;
    auto set = [W](Bits& b, size_t i, int p) { b[i * W + size_t(p >> 6)] |= uint64_t(1) << (p & 63); };
    Bits products;
    size_t count = 0;
    for (int p : s.petrickSums[s.petrickKept[0]]) {
        products.resize((count + 1) * W, 0);
        set(products, count++, p);
    }
    for (size_t k = 0;; ++k) {
        if (k > 0) {
            Bits sum(W, 0);
            for (int p : s.petrickSums[s.petrickKept[k]])
                set(sum, 0, p);
            // f·(… ∨ p ∨ …): a product f that has a prime of the sum absorbs the whole sum and
            // stays; any other gives f·p for every p of the sum. Of those, f·p goes exactly
            // when a product that stayed lies within it; no two of them lie within each other,
            // and a product that stayed lies within none of them unless it has p and no other
            // prime of the sum: only the products that stayed and hold p are tried.
            const std::vector<int>& terms = s.petrickSums[s.petrickKept[k]];
            Bits stayed, grown;
            size_t stayedCount = 0, grownCount = 0;
            std::vector<std::vector<size_t>> holding(terms.size());  // stayed products holding each prime
            std::vector<char> hits(count, 0);
            for (size_t i = 0; i < count; ++i) {
                const uint64_t* f = &products[i * W];
                for (size_t j = 0; j < W; ++j)
                    hits[i] = hits[i] || (f[j] & sum[j]);
                if (!hits[i])
                    continue;
                for (size_t t = 0; t < terms.size(); ++t)
                    if ((f[terms[t] >> 6] >> (terms[t] & 63)) & 1)
                        holding[t].push_back(stayedCount);
                stayed.insert(stayed.end(), f, f + W);
                ++stayedCount;
            }
            const size_t most = 3 * limits.petrickExpandMax;
            for (size_t i = 0; i < count; ++i) {
                if (hits[i])
                    continue;
                const uint64_t* f = &products[i * W];
                for (size_t t = 0; t < terms.size(); ++t) {
                    const int p = terms[t];
                    const uint64_t bit = uint64_t(1) << (p & 63);
                    bool absorbed = false;
                    for (size_t h : holding[t]) {
                        const uint64_t* g = &stayed[h * W];
                        bool within = true;
                        for (size_t j = 0; j < W && within; ++j)
                            within = !(g[j] & ~(f[j] | (j == size_t(p >> 6) ? bit : 0)));
                        if (within) {
                            absorbed = true;
                            break;
                        }
                    }
                    if (absorbed)
                        continue;
                    grown.insert(grown.end(), f, f + W);
                    set(grown, grownCount++, p);
                }
                if (stayedCount + grownCount > most) {
                    s.petrickExpanded = false;
                    return;
                }
            }
            products = std::move(stayed);
            products.insert(products.end(), grown.begin(), grown.end());
            count = stayedCount + grownCount;
        }
        if (count > limits.petrickExpandMax) {
            s.petrickExpanded = false;
            return;
        }
        PetrickStep step;
        step.sums = k + 1;
        step.count = count;
        std::vector<Product> shown;
        for (size_t i = 0; i < count; ++i) {
            Product p;
            for (size_t j = 0; j < W; ++j)
                for (uint64_t w = products[i * W + j]; w; w &= w - 1)
                    p.push_back(int(j * 64) + std::countr_zero(w));
            shown.push_back(std::move(p));
        }
        std::vector<std::pair<int, size_t>> cost;
        for (size_t i = 0; i < shown.size(); ++i)
            cost.push_back({s.Literals(shown[i]), i});
        std::sort(cost.begin(), cost.end(), [&](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first < b.first;
            const Product &x = shown[a.second], &y = shown[b.second];
            return x.size() != y.size() ? x.size() < y.size() : x < y;
        });
        std::vector<Product> sorted;
        for (size_t i = 0; i < cost.size() && i < limits.petrickShown; ++i)
            sorted.push_back(std::move(shown[cost[i].second]));
        shown = std::move(sorted);
        if (shown.size() > limits.petrickShown)
            shown.resize(limits.petrickShown);
        step.products = std::move(shown);
        s.petrickSteps.push_back(std::move(step));
        if (k + 1 == s.petrickKept.size())
            break;
    }
}

}  // namespace

SideSolution SolveSide(const Function& f, Side side, const Limits& limits, const std::vector<uint32_t>* entered)
{
    if (f.vars < MinVars || f.vars > MaxVars)
        throw std::invalid_argument("method: 2 to 8 variables");
    SideSolution s;
    s.side = side;
    s.vars = f.vars;
    s.targets = side == Side::Dnf ? f.ones : f.Zeros();
    s.dontCares = f.dontCares;
    const int n = f.vars;

    std::vector<char> isTarget(f.Sets(), 0);
    for (uint32_t t : s.targets)
        isTarget[t] = 1;
    std::vector<uint32_t> all = s.targets;
    all.insert(all.end(), s.dontCares.begin(), s.dontCares.end());
    std::sort(all.begin(), all.end());

    // 1. Gluing, and the primes in the main window's order.
    Glue(s, all, isTarget);
    std::vector<Term> textbook;
    for (const GlueLevel& level : s.levels)
        for (const auto& group : level.groups)
            for (const GlueTerm& t : group)
                if (!t.glued)
                    textbook.push_back(t.term);
    std::vector<uint32_t> input = all;
    if (entered && side == Side::Dnf && s.dontCares.empty())
        input = *entered;
    for (const Term& t : EngineOrder(n, input))
        if (std::find(textbook.begin(), textbook.end(), t) != textbook.end() &&
            std::find(s.primes.begin(), s.primes.end(), t) == s.primes.end())
            s.primes.push_back(t);
    for (const Term& t : textbook)
        if (std::find(s.primes.begin(), s.primes.end(), t) == s.primes.end())
            s.primes.push_back(t);

    // 2. The chart and its core.
    const int P = int(s.primes.size()), C = int(s.targets.size());
    s.chart.assign(P, std::vector<bool>(C, false));
    std::vector<Cols> cols(P);
    for (int p = 0; p < P; ++p) {
        for (int c = 0; c < C; ++c)
            if (s.primes[p].Covers(s.targets[c])) {
                s.chart[p][c] = true;
                cols[p].Set(c);
            }
        if (cols[p].Empty())
            s.uselessPrimes.push_back(p);
    }
    s.essentialColumn.assign(C, false);
    std::vector<char> inCore(P, 0);
    for (int c = 0; c < C; ++c) {
        int k = 0, only = -1;
        for (int p = 0; p < P; ++p)
            if (s.chart[p][c]) {
                ++k;
                only = p;
            }
        if (k == 1) {
            s.essentialColumn[c] = true;
            inCore[only] = 1;
        }
    }
    Cols coveredByCore;
    for (int p = 0; p < P; ++p)
        if (inCore[p]) {
            s.core.push_back(p);
            for (int k = 0; k < 4; ++k)
                coveredByCore.w[k] |= cols[p].w[k];
        }
    for (int c = 0; c < C; ++c)
        if (!coveredByCore.Test(c))
            s.petrickColumns.push_back(c);

    // 3. Petrick's method, as written by hand.
    Petrick(s, limits);

    // 4. The reduced chart: the columns the core leaves, renumbered, and the primes that can
    // still cover them.
    Reduced r;
    for (int p = 0; p < P; ++p) {
        if (inCore[p])
            continue;
        Cols c;
        for (size_t i = 0; i < s.petrickColumns.size(); ++i)
            if (cols[p].Test(s.petrickColumns[i]))
                c.Set(int(i));
        if (c.Empty())
            continue;
        r.primes.push_back(p);
        r.cost.push_back(s.primes[p].Literals());
        r.cols.push_back(c);
    }
    r.by.assign(s.petrickColumns.size(), {});
    for (size_t i = 0; i < s.petrickColumns.size(); ++i) {
        r.all.Set(int(i));
        for (size_t q = 0; q < r.primes.size(); ++q)
            if (r.cols[q].Test(int(i)))
                r.by[i].push_back(int(q));
        std::stable_sort(r.by[i].begin(), r.by[i].end(), [&](int a, int b) { return r.cost[a] < r.cost[b]; });
    }
    int coreLiterals = 0;
    for (int p : s.core)
        coreLiterals += s.primes[p].Literals();

    // 5. The exact minimum: reductions and branch and bound.
    std::vector<int> minimumCover;
    int lowest = 0;  // no cover of the reduced chart costs less
    {
        MinimumSearch search(r);
        search.budget = limits.minimumBudget;
        search.Run();
        if (search.best == INT_MAX)
            throw std::logic_error("method: the primes do not cover the function");
        s.minimumProven = !search.exhausted;
        s.minimumLiterals = coreLiterals + search.best;
        lowest = s.minimumProven ? search.best : std::min(search.lowest, search.best);
        minimumCover = Merge(s.core, r, search.bestChosen);
    }

    // 6. Every dead-end form, the first of the order kept. A first pass lists forms as it
    // comes to them, keeping the first of the order; once it holds a list's worth, the bound
    // prunes what would come after the last of them. When the chart has too many forms for
    // that, within a quarter of the budget, passes from the least cost up list every form of at
    // most a cost, the bound pruning what would cost more, each pass taking the least cost the
    // bound gave a pruned branch. The first pass that finds enough forms, or that pruned
    // nothing, holds the start of the order.
    const size_t keep = std::max<size_t>(limits.deadEndsShown, 1);
    FoundStore store(std::max<size_t>((r.primes.size() + 63) / 64, 1));
    auto before = [&store](const Found& a, const Found& b) { return store.Before(a, b); };
    // The forms of this pass, of the last rising pass that ended, and of the first pass.
    std::vector<Found> listed, complete, early;
    bool dropped = false, exhausted = false;
    uint64_t seen = 0, earlySeen = 0;  // forms this pass and the first pass came to
    WithCoverSearch(r, [&](auto type) {
        using Search = typename decltype(type)::type;
        uint64_t left = limits.listBudget ? limits.listBudget : n == 7 ? 300000 : 30000;
        bool first = true;
        for (int limit = lowest;;) {
            Search pass(r);
            pass.useBound = true;
            pass.costLimit = first ? INT_MAX : limit;
            pass.budget = first ? std::max<uint64_t>(left / 4, 1) : left;
            listed.clear();
            // A heap whose top, listed[0], is the last of the order kept; once it holds a
            // list's worth, what would come after its top is pruned.
            pass.onCover = [&](const std::vector<int>& chosen, int cost) {
                ++seen;
                const int literals = coreLiterals + cost;
                if (listed.size() == keep) {
                    const Found& top = listed[0];
                    if (literals > top.literals || (literals == top.literals && int(chosen.size()) > top.size)) {
                        dropped = true;
                        return true;
                    }
                }
                const Found d = store.Make(literals, chosen);
                if (listed.size() < keep) {
                    listed.push_back(d);
                    std::push_heap(listed.begin(), listed.end(), before);
                } else if (before(d, listed[0])) {
                    // d takes the top's place and sinks to where it belongs
                    size_t i = 0;
                    for (size_t c = 1; c < listed.size(); c = 2 * i + 1) {
                        if (c + 1 < listed.size() && before(listed[c], listed[c + 1]))
                            ++c;
                        if (!before(d, listed[c]))
                            break;
                        listed[i] = listed[c];
                        i = c;
                    }
                    listed[i] = d;
                    dropped = true;
                } else {
                    dropped = true;
                }
                if (listed.size() == keep)
                    pass.costLimit = std::min(pass.costLimit, listed[0].literals - coreLiterals);
                return true;
            };
            dropped = false;
            seen = 0;
            pass.Run();
            left -= std::min(left, pass.Nodes());
            if (pass.exhausted && first) {
                first = false;
                early = listed;
                earlySeen = seen;
                continue;
            }
            if (pass.exhausted) {
                exhausted = true;
                // Out of time: the forms of the last pass that ended, those this one found,
                // and those the first pass found.
                s.deadEndsInOrder = false;
                listed.insert(listed.end(), complete.begin(), complete.end());
                listed.insert(listed.end(), early.begin(), early.end());
                seen = std::max(seen, earlySeen);
                std::sort(listed.begin(), listed.end(), before);
                listed.erase(std::unique(listed.begin(), listed.end(),
                                         [&](const Found& x, const Found& y) { return !before(x, y) && !before(y, x); }),
                             listed.end());
                break;
            }
            if (listed.size() >= keep || !pass.pruned) {
                dropped = dropped || pass.pruned;
                std::sort(listed.begin(), listed.end(), before);
                break;
            }
            complete = listed;
            limit = pass.cheapestPruned;  // no form costs less that the pass did not list
        }
        // When not every form was seen, there are as many as were seen at least: more than one
        // fewer.
        const uint64_t found = std::max<uint64_t>({seen, earlySeen, listed.size()});
        auto atLeast = [&](uint64_t seen) {
            s.deadEndCount = seen ? seen - 1 : 0;
            s.deadEndCountExact = false;
        };
        if (exhausted) {
            atLeast(found);
        } else if (!dropped) {
            s.deadEndCount = found;
        } else if (found >= limits.countBudget) {
            atLeast(found);  // counting visits a node for each form at least: more than its budget
        } else if (!first) {
            // The first pass ran out: counting would too, but for about one chart in thirty.
            atLeast(found);
        } else {
            // Count them all without the bound, within the budget.
            Search counter(r);
            counter.budget = limits.countBudget;
            uint64_t total = 0;
            counter.onCover = [&](const std::vector<int>&, int) {
                ++total;
                return true;
            };
            counter.Run();
            if (counter.exhausted)
                atLeast(std::max(total, found));
            else
                s.deadEndCount = total;
        }
    });
    if (listed.size() > keep)
        listed.resize(keep);
    s.deadEnds.resize(listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        std::vector<int> beyond;
        const uint64_t* bits = store.Bits(listed[i]);
        for (size_t k = 0; k < store.Words(); ++k)
            for (uint64_t w = bits[k]; w; w &= w - 1)
                beyond.push_back(r.primes[k * 64 + std::countr_zero(w)]);
        s.deadEnds[i].resize(s.core.size() + beyond.size());
        std::merge(s.core.begin(), s.core.end(), beyond.begin(), beyond.end(), s.deadEnds[i].begin());
    }
    if (s.deadEndsInOrder) {
        // The list is the start of the order: its first form is the least, proven.
        if (s.minimumProven && s.Literals(s.deadEnds[0]) != s.minimumLiterals)
            throw std::logic_error("method: the minimum and the first dead-end form differ");
        s.minimumProven = true;
        s.minimumLiterals = s.Literals(s.deadEnds[0]);
    } else if (s.deadEnds.empty() || s.Literals(s.deadEnds[0]) > s.minimumLiterals ||
               (s.Literals(s.deadEnds[0]) == s.minimumLiterals && s.deadEnds[0] != minimumCover &&
                std::find(s.deadEnds.begin(), s.deadEnds.end(), minimumCover) == s.deadEnds.end())) {
        s.deadEnds.insert(s.deadEnds.begin(), minimumCover);
        if (s.deadEnds.size() > keep)
            s.deadEnds.pop_back();
    } else {
        s.minimumLiterals = s.Literals(s.deadEnds[0]);  // the listing found a cheaper one
    }
    s.deadEndCount = std::max<uint64_t>(s.deadEndCount, s.deadEnds.size() - !s.deadEndCountExact);
    s.minimumIndex = 0;
    s.minimum = s.deadEnds[0];

    // 7. Primes in no dead-end form: p is in one exactly when some column c of p can be its
    // own, that is every column p does not cover has a cover that leaves c alone.
    std::vector<char> inSome(P, 0);
    for (int p = 0; p < P; ++p) {
        if (cols[p].Empty())
            continue;
        for (int c = 0; c < C && !inSome[p]; ++c) {
            if (!cols[p].Test(c))
                continue;
            Cols reach = cols[p];
            for (int q = 0; q < P; ++q)
                if (q != p && !cols[q].Test(c))
                    for (int k = 0; k < 4; ++k)
                        reach.w[k] |= cols[q].w[k];
            bool all = true;
            for (int d = 0; d < C && all; ++d)
                all = reach.Test(d);
            inSome[p] = all;
        }
        if (!inSome[p])
            s.primesInNoDeadEnd.push_back(p);
    }
    return s;
}

Solution Solve(const Function& f, const Limits& limits, const std::vector<uint32_t>* entered)
{
    Solution s;
    s.function = f;
    s.dnf = SolveSide(f, Side::Dnf, limits, entered);
    s.cnf = SolveSide(f, Side::Cnf, limits, nullptr);
    return s;
}

FormRelation RelateForm(const SideSolution& s, const std::vector<Term>& form)
{
    FormRelation rel;
    const int C = int(s.targets.size());
    std::vector<int> count(C, 0);
    for (const Term& t : form)
        for (int c = 0; c < C; ++c)
            count[c] += t.Covers(s.targets[c]);
    bool covers = true;
    for (int c = 0; c < C; ++c)
        covers = covers && count[c] > 0;
    for (size_t i = 0; i < form.size(); ++i) {
        bool own = false;
        for (int c = 0; c < C && !own; ++c)
            own = form[i].Covers(s.targets[c]) && count[c] == 1;
        if (!own)
            rel.redundant.push_back(int(i));
    }
    if (!covers || !rel.redundant.empty())
        return rel;
    std::vector<int> which;
    for (const Term& t : form) {
        auto it = std::find(s.primes.begin(), s.primes.end(), t);
        if (it == s.primes.end())
            return rel;
        which.push_back(int(it - s.primes.begin()));
    }
    std::sort(which.begin(), which.end());
    for (size_t d = 0; d < s.deadEnds.size(); ++d)
        if (s.deadEnds[d] == which) {
            rel.deadEnd = int(d);
            return rel;
        }
    rel.deadEnd = -2;
    return rel;
}

}  // namespace method
