// Gluing with set numbers: the textbook levels (each term with the sets it covers, ✓ for the
// glued, duplicates counted), and the primes they leave, listed in the order the main window's
// own gluing (EngineOrder) gives them.
#include "Chart.h"

#include <algorithm>
#include <bit>

namespace method {

namespace {

// The targets and the don't-cares, ascending: the sets gluing starts from.
std::vector<uint32_t> DefinedSets(const SideSolution& s)
{
    std::vector<uint32_t> all = s.targets;
    all.insert(all.end(), s.dontCares.begin(), s.dontCares.end());
    std::sort(all.begin(), all.end());
    return all;
}

// A level as the textbook shows it: its terms by group, in `order`, each with its sets.
GlueLevel ShownLevel(int n, int literals, int duplicates, const std::vector<Term>& level,
                     const std::vector<int>& order, const std::vector<char>& glued, const std::vector<char>& isTarget)
{
    GlueLevel out;
    out.literals = literals;
    out.groups.resize(n + 1);
    out.duplicatesRemoved = duplicates;
    for (int i : order) {
        GlueTerm g;
        g.term = level[i];
        g.sets = CoveredSets(level[i], n);
        g.glued = glued[i];
        g.dontCareOnly = std::none_of(g.sets.begin(), g.sets.end(), [&](uint32_t x) { return isTarget[x]; });
        out.groups[std::popcount(level[i].value)].push_back(std::move(g));
    }
    return out;
}

}  // namespace

// The textbook levels: level k holds the terms of vars - k literals formed by gluing two
// terms of level k - 1 that differ in one variable.
void Glue(SideSolution& s)
{
    const int n = s.vars;
    const std::vector<uint32_t> all = DefinedSets(s);
    std::vector<char> isTarget(size_t(1) << n, 0);
    for (uint32_t t : s.targets)
        isTarget[t] = 1;
    const uint32_t full = (1u << n) - 1;
    std::vector<int> at(size_t(1) << 2 * n, -1);  // a term's position in the current level
    std::vector<Term> level;
    for (uint32_t v : all)
        level.push_back({full, v});
    std::vector<char> seen(size_t(1) << 2 * n, 0);  // a term formed at the next level
    int duplicates = 0;
    for (int literals = n; !level.empty(); --literals) {
        const int droppedForming = duplicates;  // duplicates dropped forming this level
        for (size_t i = 0; i < level.size(); ++i)
            at[TermIndex(level[i], n)] = int(i);
        std::vector<char> glued(level.size(), 0);
        std::vector<Term> next;
        duplicates = 0;
        // In group order: a term with the bit clear glues with the same term with it set.
        std::vector<int> order(level.size()), group(level.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = int(i);
            group[i] = std::popcount(level[i].value);
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return group[a] < group[b]; });
        for (int i : order) {
            const Term& a = level[i];
            for (int b = 0; b < n; ++b) {  // the partners in ascending order
                const uint32_t bit = 1u << b;
                if (!(a.mask & bit) || (a.value & bit))
                    continue;
                const int j = at[TermIndex({a.mask, a.value | bit}, n)];
                if (j < 0)
                    continue;
                glued[i] = glued[j] = 1;
                const Term r{a.mask & ~bit, a.value};
                if (seen[TermIndex(r, n)]) {
                    ++duplicates;
                    continue;
                }
                seen[TermIndex(r, n)] = 1;
                next.push_back(r);
            }
        }
        s.levels.push_back(ShownLevel(n, literals, droppedForming, level, order, glued, isTarget));
        for (const Term& t : level)
            at[TermIndex(t, n)] = -1;
        for (const Term& t : next)
            seen[TermIndex(t, n)] = 0;
        level = std::move(next);
    }
}

namespace {

// The main window's gluing, pass by pass, on the terms as it groups them.
class EngineGluing {
public:
    EngineGluing(int n, const std::vector<uint32_t>& input)
        : n_(n), groups_(n + 1), seen_(size_t(1) << 2 * n, 0), at_(size_t(1) << 2 * n, -1)
    {
        const uint32_t full = (1u << n) - 1;
        for (uint32_t v : input)
            groups_[std::popcount(v)].push_back({full, v});
        for (auto& g : groups_)
            Dedupe(g);
    }

    // Glues every pair of neighbouring groups once; false when nothing glued.
    bool Pass()
    {
        const int n = n_;
        bool glued = false;
        std::vector<std::vector<Term>> next(n + 1);
        std::vector<std::vector<char>> merged(n + 1);
        for (int g = 0; g <= n; ++g)
            merged[g].assign(groups_[g].size(), 0);
        for (int i = 0; i < n; ++i) {
            // a's partners in the next group differ from it in one variable: the same mask, one
            // more bit in the value. They are glued in the next group's order.
            for (size_t k = 0; k < groups_[i + 1].size(); ++k)
                at_[TermIndex(groups_[i + 1][k], n)] = int(k);
            for (size_t j = 0; j < groups_[i].size(); ++j) {
                const Term& a = groups_[i][j];
                partners_.clear();
                for (uint32_t free = a.mask & ~a.value; free; free &= free - 1) {
                    const int k = at_[TermIndex({a.mask, a.value | (free & -free)}, n)];
                    if (k >= 0)
                        partners_.push_back(k);
                }
                std::sort(partners_.begin(), partners_.end());
                for (int k : partners_) {
                    const uint32_t diff = a.value ^ groups_[i + 1][size_t(k)].value;
                    const Term r{a.mask & ~diff, a.value};
                    next[std::popcount(r.value)].push_back(r);
                    merged[i][j] = merged[i + 1][size_t(k)] = 1;
                }
                if (merged[i][j])
                    glued = true;
                else
                    next[i].push_back(a);
            }
            for (const Term& b : groups_[i + 1])
                at_[TermIndex(b, n)] = -1;
        }
        if (groups_[n].size() == 1 && !merged[n][0])
            next[n] = {groups_[n][0]};
        groups_ = std::move(next);
        for (auto& g : groups_)
            Dedupe(g);
        return glued;
    }

    std::vector<Term> Terms() const
    {
        std::vector<Term> terms;
        for (auto& g : groups_)
            for (const Term& t : g)
                terms.push_back(t);
        return terms;
    }

private:
    int n_;
    std::vector<std::vector<Term>> groups_;
    std::vector<char> seen_;
    std::vector<int> at_;  // a term's position in its group
    std::vector<int> partners_;

    void Dedupe(std::vector<Term>& row)
    {
        std::vector<Term> kept;
        for (const Term& t : row)
            if (!seen_[TermIndex(t, n_)]) {
                seen_[TermIndex(t, n_)] = 1;
                kept.push_back(t);
            }
        for (const Term& t : kept)
            seen_[TermIndex(t, n_)] = 0;
        row = std::move(kept);
    }
};

}  // namespace

// The order the main window's gluing leaves its primes in: the sets sorted into groups by
// their number of ones, then pass after pass every pair of neighbouring groups glued, the
// terms that glued with nothing carried over, duplicates dropped (the first kept).
std::vector<Term> EngineOrder(int n, const std::vector<uint32_t>& input)
{
    EngineGluing gluing(n, input);
    while (gluing.Pass()) {
    }
    return gluing.Terms();
}

// The primes are the terms no level glued; listed first as the main window lists them.
void OrderPrimes(SideSolution& s, const std::vector<uint32_t>* entered)
{
    std::vector<Term> textbook;
    for (const GlueLevel& level : s.levels)
        for (const auto& group : level.groups)
            for (const GlueTerm& t : group)
                if (!t.glued)
                    textbook.push_back(t.term);
    std::vector<uint32_t> input = entered && s.side == Side::Dnf && s.dontCares.empty() ? *entered : DefinedSets(s);
    for (const Term& t : EngineOrder(s.vars, input))
        if (std::find(textbook.begin(), textbook.end(), t) != textbook.end() &&
            std::find(s.primes.begin(), s.primes.end(), t) == s.primes.end())
            s.primes.push_back(t);
    for (const Term& t : textbook)
        if (std::find(s.primes.begin(), s.primes.end(), t) == s.primes.end())
            s.primes.push_back(t);
}

}  // namespace method
