// The implicant chart and its core: which targets each prime covers, the columns only one
// prime covers and the primes that make the core; the chart the core leaves, as the set
// system the minimum search and the dead-end listing run over; and which primes lie in no
// dead-end form.
#include "Chart.h"

#include <algorithm>

namespace method {

std::vector<ColumnSet> ChartAndCore(SideSolution& s)
{
    const int P = int(s.primes.size()), C = int(s.targets.size());
    s.chart.assign(P, std::vector<bool>(C, false));
    std::vector<ColumnSet> cols(P);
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
    ColumnSet coveredByCore;
    for (int p = 0; p < P; ++p)
        if (inCore[p]) {
            s.core.push_back(p);
            coveredByCore.Add(cols[p]);
        }
    for (int c = 0; c < C; ++c)
        if (!coveredByCore.Test(c))
            s.petrickColumns.push_back(c);
    return cols;
}

ReducedChart ReduceChart(const SideSolution& s, const std::vector<ColumnSet>& cols)
{
    ReducedChart r;
    for (int p = 0; p < int(s.primes.size()); ++p) {
        if (std::binary_search(s.core.begin(), s.core.end(), p))
            continue;
        ColumnSet c;
        for (size_t i = 0; i < s.petrickColumns.size(); ++i)
            if (cols[p].Test(s.petrickColumns[i]))
                c.Set(int(i));
        if (c.Empty())
            continue;
        r.primes.push_back(p);
        r.cost.push_back(s.primes[p].Literals());
        r.cols.push_back(c);
    }
    r.coveringPrimes.assign(s.petrickColumns.size(), {});
    for (size_t i = 0; i < s.petrickColumns.size(); ++i) {
        r.all.Set(int(i));
        std::vector<int>& covering = r.coveringPrimes[i];
        for (size_t q = 0; q < r.primes.size(); ++q)
            if (r.cols[q].Test(int(i)))
                covering.push_back(int(q));
        std::stable_sort(covering.begin(), covering.end(), [&](int a, int b) { return r.cost[a] < r.cost[b]; });
    }
    return r;
}

// p is in a dead-end form exactly when some column c of p can be its own, that is every
// column p does not cover has a cover that leaves c alone.
std::vector<int> PrimesInNoDeadEnd(const std::vector<ColumnSet>& cols, int columns)
{
    const int P = int(cols.size()), C = columns;
    std::vector<int> none;
    for (int p = 0; p < P; ++p) {
        if (cols[p].Empty())
            continue;
        bool inSome = false;
        for (int c = 0; c < C && !inSome; ++c) {
            if (!cols[p].Test(c))
                continue;
            ColumnSet reach = cols[p];
            for (int q = 0; q < P; ++q)
                if (q != p && !cols[q].Test(c))
                    reach.Add(cols[q]);
            bool all = true;
            for (int d = 0; d < C && all; ++d)
                all = reach.Test(d);
            inSome = all;
        }
        if (!inSome)
            none.push_back(p);
    }
    return none;
}

std::vector<int> WithCore(const std::vector<int>& core, const ReducedChart& r, const std::vector<int>& chosen)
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

}  // namespace method
