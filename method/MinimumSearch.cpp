// The minimum search: the least cost (literals) of a cover of the reduced chart, proven by
// branch and bound — reductions at every node, the bound of columns that share no prime, the
// Lagrangian bound whose prices also fix primes in or out, a greedy first cover and a cover
// from the prices — within a budget of search nodes.
#include "Minimum.h"

#include "ExactCover.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace method {

namespace {

// The least cost of a cover of the reduced chart, exactly: at every node the chart is reduced
// (a column with one prime left takes it; a column whose primes include all of another
// column's goes; a prime whose columns another no dearer prime has goes), two bounds prune
// (columns that share no prime; the Lagrangian bound, whose prices also settle the primes
// that cannot be in, or must be in, a cheaper cover), and the column with the fewest primes
// is branched on, the primes cheapest under the prices first, each prime tried being left out
// of the later branches.
class MinimumSearch {
public:
    explicit MinimumSearch(const ReducedChart& r) : r_(r), primeCount_(int(r.primes.size())), rowWords_((primeCount_ + 63) / 64)
    {
        rowsOf_.assign(256, std::vector<uint64_t>(rowWords_, 0));
        for (int p = 0; p < primeCount_; ++p)
            for (int k = 0; k < 4; ++k)
                for (uint64_t w = r.cols[p].w[k]; w; w &= w - 1)
                    rowsOf_[k * 64 + std::countr_zero(w)][p >> 6] |= uint64_t(1) << (p & 63);
    }

    int best = INT_MAX;
    std::vector<int> bestChosen;
    // Nodes; when spent, `best` is not proven. A node on a large chart costs more: the search
    // also stops when the sizes of the charts of its nodes (64-prime words × columns left)
    // add up to `budget` × WorkPerNode. The random functions of 8 variables all finish within
    // half of that; a chart of hundreds of primes goes to the exact solver after some hundred
    // nodes instead of thousands.
    uint64_t budget = UINT64_MAX;
    static constexpr uint64_t WorkPerNode = 40;
    int lowest = 0;                // a lower bound of the least cost, from the root
    bool exhausted = false;

    void Run()
    {
        std::vector<uint64_t> rows(rowWords_, 0);
        for (int p = 0; p < primeCount_; ++p)
            rows[p >> 6] |= uint64_t(1) << (p & 63);
        std::vector<int> chosen;
        Greedy(rows, r_.all);
        Visit(rows, r_.all, 0, chosen, {});
    }

private:
    const ReducedChart& r_;
    int primeCount_, rowWords_;
    std::vector<std::vector<uint64_t>> rowsOf_;  // the primes of each column
    uint64_t nodes_ = 0, work_ = 0;

    static bool TestRow(const std::vector<uint64_t>& rows, int p) { return (rows[p >> 6] >> (p & 63)) & 1; }
    static void ClearRow(std::vector<uint64_t>& rows, int p) { rows[p >> 6] &= ~(uint64_t(1) << (p & 63)); }

    int Count(const std::vector<uint64_t>& rows, int col) const
    {
        int n = 0;
        for (int k = 0; k < rowWords_; ++k)
            if (const uint64_t w = rows[k] & rowsOf_[col][k])
                n += std::popcount(w);
        return n;
    }
    bool RowsWithin(const std::vector<uint64_t>& rows, int a, int b) const  // rows of a ⊆ rows of b
    {
        for (int k = 0; k < rowWords_; ++k)
            if (rows[k] & rowsOf_[a][k] & ~rowsOf_[b][k])
                return false;
        return true;
    }
    static ColumnSet And(const ColumnSet& a, const ColumnSet& b)
    {
        ColumnSet c;
        for (int k = 0; k < 4; ++k)
            c.w[k] = a.w[k] & b.w[k];
        return c;
    }
    template <class F>
    static void ForEach(const ColumnSet& c, F f)
    {
        for (int k = 0; k < 4; ++k)
            for (uint64_t w = c.w[k]; w; w &= w - 1)
                f(k * 64 + std::countr_zero(w));
    }
    template <class F>
    void ForEachRow(const std::vector<uint64_t>& rows, int col, F f) const
    {
        for (int k = 0; k < rowWords_; ++k)
            for (uint64_t w = rows[k] & rowsOf_[col][k]; w; w &= w - 1)
                f(k * 64 + std::countr_zero(w));
    }

    // Reduces in place; false when some column can no longer be covered.
    bool Reduce(std::vector<uint64_t>& rows, ColumnSet& cols, int& cost, std::vector<int>& chosen, bool dominance) const
    {
        for (bool changed = true; changed;) {
            changed = false;
            if (!TakeSingles(rows, cols, cost, chosen, changed))
                return false;
            if (changed || !dominance)
                continue;
            DropDominatedColumns(rows, cols, changed);
            DropDominatedRows(rows, cols, changed);
        }
        return true;
    }

    // A column with one prime left takes it; false when a column has none.
    bool TakeSingles(std::vector<uint64_t>& rows, ColumnSet& cols, int& cost, std::vector<int>& chosen,
                     bool& changed) const
    {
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
        return !dead;
    }

    // A column whose primes include all of another column's goes: covering that one covers it.
    void DropDominatedColumns(const std::vector<uint64_t>& rows, ColumnSet& cols, bool& changed) const
    {
        std::vector<int> list;
        ForEach(cols, [&](int c) { list.push_back(c); });
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = 0; j < list.size(); ++j) {
                if (i == j || !cols.Test(int(list[i])) || !cols.Test(int(list[j])))
                    continue;
                // Covering list[j] covers list[i] when list[j]'s primes all cover list[i].
                if (RowsWithin(rows, list[j], list[i]) && (!RowsWithin(rows, list[i], list[j]) || j < i)) {
                    ColumnSet drop;
                    drop.Set(list[i]);
                    cols.Remove(drop);
                    changed = true;
                }
            }
    }

    // A prime whose columns another no dearer prime has goes, and one with no column left.
    void DropDominatedRows(std::vector<uint64_t>& rows, const ColumnSet& cols, bool& changed) const
    {
        std::vector<int> live;
        for (int p = 0; p < primeCount_; ++p)
            if (TestRow(rows, p))
                live.push_back(p);
        std::vector<ColumnSet> own(live.size());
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

    // Columns taken in order of fewest primes, each with the primes' other columns struck out,
    // so no two share a prime: each needs a prime of its own.
    int Independent(const std::vector<uint64_t>& rows, ColumnSet cols) const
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

    // The columns left numbered 0…k-1, each live prime as the list of its columns among them.
    struct CompactChart {
        std::vector<int> live, columns, start{0}, cells;

        // Live prime i's cost less its columns' prices.
        double ReducedCost(const ReducedChart& r, size_t i, const std::vector<double>& prices) const
        {
            double x = r.cost[size_t(live[i])];
            for (int k = start[i]; k < start[i + 1]; ++k)
                x -= prices[size_t(cells[size_t(k)])];
            return x;
        }
    };

    CompactChart Compacted(const std::vector<uint64_t>& rows, const ColumnSet& cols) const
    {
        CompactChart compact;
        std::vector<int> at(256, -1);
        ForEach(cols, [&](int c) {
            at[c] = int(compact.columns.size());
            compact.columns.push_back(c);
        });
        for (int k = 0; k < rowWords_; ++k)
            for (uint64_t w = rows[k]; w; w &= w - 1) {
                const int p = k * 64 + std::countr_zero(w);
                compact.live.push_back(p);
                ForEach(And(r_.cols[p], cols), [&](int c) { compact.cells.push_back(at[c]); });
                compact.start.push_back(int(compact.cells.size()));
            }
        return compact;
    }

    // The Lagrangian bound: with a price u[c] ≥ 0 on every column left, every cover costs at
    // least Σ u[c] + Σ over the primes of min(0, cost − the prices of its columns), whatever
    // the prices. They are improved by subgradient steps from the given ones (the parent's,
    // or at the root each column's cheapest share of a prime's cost); the best are kept in u.
    // `reduced` gets each live prime's cost less its columns' prices under them.
    double Lagrange(const std::vector<uint64_t>& rows, const ColumnSet& cols, std::vector<double>& u, int iterations,
                    int target, std::vector<double>& reduced) const
    {
        const CompactChart compact = Compacted(rows, cols);
        const std::vector<int>& columns = compact.columns;
        const std::vector<int>& live = compact.live;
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
                const double r = compact.ReducedCost(r_, i, v);
                if (r < 0) {
                    bound += r;
                    for (int x = compact.start[i]; x < compact.start[i + 1]; ++x)
                        g[size_t(compact.cells[size_t(x)])] -= 1;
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
        reduced.assign(size_t(primeCount_), 0);
        for (size_t i = 0; i < L; ++i)
            reduced[size_t(live[i])] = compact.ReducedCost(r_, i, best);
        return bestBound;
    }

    // The prices the root starts from: each column's cheapest share of a prime's cost.
    std::vector<double> Shares(const std::vector<uint64_t>& rows, const ColumnSet& cols) const
    {
        std::vector<double> u(256, 0);
        ForEach(cols, [&](int c) {
            double cheapest = 1e18;
            ForEachRow(rows, c, [&](int p) {
                const int k = And(r_.cols[p], cols).Count();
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
    int CheapestPerColumn(const std::vector<uint64_t>& rows, const ColumnSet& left, Weight weight) const
    {
        int pick = -1;
        double ratio = 1e18;
        for (int p = 0; p < primeCount_; ++p) {
            if (!TestRow(rows, p))
                continue;
            const int k = And(r_.cols[p], left).Count();
            if (k > 0 && weight(p) / k < ratio) {
                ratio = weight(p) / k;
                pick = p;
            }
        }
        return pick;
    }

    void Greedy(std::vector<uint64_t> rows, ColumnSet cols)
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
    void FromPrices(const std::vector<uint64_t>& rows, const ColumnSet& cols, int cost, const std::vector<int>& chosen,
                    const std::vector<double>& reduced)
    {
        std::vector<int> pick;
        ColumnSet left = cols;
        for (int p = 0; p < primeCount_; ++p)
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

    // A prime whose taking (or leaving) lifts the bound to the best found is left (or taken);
    // false when none is.
    bool FixByPrices(std::vector<uint64_t>& rows, ColumnSet& cols, int& cost, std::vector<int>& chosen,
                     double bound, const std::vector<double>& reduced) const
    {
        std::vector<int> taken;
        bool fixed = false;
        for (int p = 0; p < primeCount_; ++p) {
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
        return fixed;
    }

    // The column with the fewest primes left (the first of those).
    int FewestPrimes(const std::vector<uint64_t>& rows, const ColumnSet& cols) const
    {
        int pick = -1, fewest = INT_MAX;
        ForEach(cols, [&](int c) {
            const int n = Count(rows, c);
            if (n < fewest) {
                fewest = n;
                pick = c;
            }
        });
        return pick;
    }

    void Visit(std::vector<uint64_t> rows, ColumnSet cols, int cost, std::vector<int> chosen, std::vector<double> u)
    {
        work_ += uint64_t(rowWords_) * uint64_t(cols.Count());
        if (exhausted || ++nodes_ > budget || (budget != UINT64_MAX && work_ > budget * WorkPerNode)) {
            exhausted = true;
            return;
        }
        const bool root = nodes_ == 1;
        std::vector<double> reduced;
        for (;;) {
            // Dominance costs a pass over all pairs: near the root, and on small charts.
            const int columns = cols.Count();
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
            if (!FixByPrices(rows, cols, cost, chosen, bound, reduced))
                break;
        }
        std::vector<int> options;
        ForEachRow(rows, FewestPrimes(rows, cols), [&](int p) { options.push_back(p); });
        std::stable_sort(options.begin(), options.end(), [&](int a, int b) { return reduced[a] < reduced[b]; });
        for (int p : options) {
            std::vector<uint64_t> with = rows;
            ClearRow(with, p);
            ColumnSet rest = cols;
            rest.Remove(r_.cols[p]);
            chosen.push_back(p);
            Visit(with, rest, cost + r_.cost[p], chosen, u);
            chosen.pop_back();
            ClearRow(rows, p);  // later branches go without p
        }
    }
};

}  // namespace

namespace {

template <class F>
void ForEachColumn(const ColumnSet& c, F f)
{
    for (int k = 0; k < 4; ++k)
        for (uint64_t w = c.w[k]; w; w &= w - 1)
            f(k * 64 + std::countr_zero(w));
}

// A cover of the reduced chart with every candidate that has no column of its own dropped,
// the dearest first (then the later first), so that it is a dead-end form.
std::vector<int> Irredundant(const ReducedChart& r, std::vector<int> pick)
{
    std::stable_sort(pick.begin(), pick.end(), [&](int a, int b) {
        return r.cost[a] > r.cost[b] || (r.cost[a] == r.cost[b] && a > b);
    });
    std::vector<int> count(256, 0);
    for (int p : pick)
        ForEachColumn(r.cols[p], [&](int c) { ++count[c]; });
    std::vector<int> kept;
    for (int p : pick) {
        bool own = false;
        ForEachColumn(r.cols[p], [&](int c) { own = own || count[c] == 1; });
        if (own)
            kept.push_back(p);
        else
            ForEachColumn(r.cols[p], [&](int c) { --count[c]; });
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

int CostOf(const ReducedChart& r, const std::vector<int>& chosen)
{
    int cost = 0;
    for (int p : chosen)
        cost += r.cost[p];
    return cost;
}

}  // namespace

MinimumCover FindMinimum(const ReducedChart& r, uint64_t budget, double solverSeconds)
{
    MinimumSearch search(r);
    search.budget = budget;
    search.Run();
    MinimumCover m;
    if (search.best == INT_MAX)
        return m;
    m.chosen = Irredundant(r, search.bestChosen);
    m.cost = CostOf(r, m.chosen);
    m.proven = !search.exhausted;
    m.lowerBound = m.proven ? m.cost : std::min(search.lowest, m.cost);
    if (m.proven || solverSeconds <= 0)
        return m;
    // The search ran out: the exact solver, on the same chart.
    CoverProblem problem;
    problem.columns = int(r.coveringPrimes.size());
    problem.literals = r.cost;
    problem.seconds = solverSeconds;
    problem.start = m.chosen;  // the search's best: the solver begins from it
    for (const ColumnSet& c : r.cols) {
        problem.rows.emplace_back();
        ForEachColumn(c, [&](int col) { problem.rows.back().push_back(col); });
    }
    const CoverResult exact = SolveExactCover(problem);
    m.bySolver = true;
    if (exact.found) {
        std::vector<int> theirs = Irredundant(r, exact.chosen);
        const int cost = CostOf(r, theirs);
        if (exact.proven || cost < m.cost || (cost == m.cost && theirs.size() < m.chosen.size())) {
            m.chosen = std::move(theirs);
            m.cost = cost;
        }
    }
    m.proven = exact.proven;
    m.lowerBound = exact.proven ? m.cost : std::min(std::max(m.lowerBound, exact.lowerBound), m.cost);
    return m;
}

}  // namespace method
