// Systems of functions against an independent brute force: the labels and the primes from
// every cube of the sets it covers, and an exhaustive search over every cover by those primes
// that looks for a system cheaper than the stated one. For 3–5 variables and 2–4 outputs on
// seeded random systems, both sides: each output's form equals its function on the defined
// sets, the stated cost is the cost of the forms given and no system costs less.
#include "System.h"

#include "FunctionText.h"
#include "SplitMix.h"
#include "SystemCover.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <bit>
#include <sstream>

using namespace method;

namespace {

System RandomSystem(int vars, int outputs, uint64_t seed, int onesPercent = 40, int dontCarePercent = 10)
{
    Mix rng{seed};
    System sys;
    sys.vars = vars;
    for (int i = 0; i < outputs; ++i) {
        Function f;
        f.vars = vars;
        for (uint32_t s = 0; s < (1u << vars); ++s) {
            const int r = int(rng.Next() % 100);
            if (r < onesPercent)
                f.ones.push_back(s);
            else if (r < onesPercent + dontCarePercent)
                f.dontCares.push_back(s);
        }
        sys.outputs.push_back(f);
    }
    return sys;
}

// The brute force: a cube's outputs from the sets it covers, one by one.
struct Oracle {
    const System& sys;
    Side side;
    int n;

    bool Target(int i, uint32_t s) const
    {
        const Value v = sys.outputs[size_t(i)].At(s);
        return side == Side::Dnf ? v == Value::One : v == Value::Zero;
    }
    bool Allowed(int i, uint32_t s) const
    {
        return sys.outputs[size_t(i)].At(s) == Value::DontCare || Target(i, s);
    }
    Outputs Label(const Term& t) const
    {
        Outputs l = 0;
        for (int i = 0; i < int(sys.outputs.size()); ++i) {
            bool all = true;
            for (uint32_t s = 0; s < (1u << n) && all; ++s)
                all = !t.Covers(s) || Allowed(i, s);
            if (all)
                l |= Outputs(1) << i;
        }
        return l;
    }
    // Every cube with a label; a prime when no larger cube has all of its outputs.
    std::map<std::pair<uint32_t, uint32_t>, std::pair<Outputs, bool>> Cubes() const
    {
        std::map<std::pair<uint32_t, uint32_t>, std::pair<Outputs, bool>> out;
        const uint32_t full = (1u << n) - 1;
        std::vector<Term> all;
        for (uint32_t mask = 0; mask <= full; ++mask)
            for (uint32_t v = 0; v <= full; ++v)
                if ((v & ~mask) == 0)
                    all.push_back({mask, v});
        std::vector<Outputs> labels;
        for (const Term& t : all)
            labels.push_back(Label(t));
        for (size_t a = 0; a < all.size(); ++a) {
            const Term& t = all[a];
            const Outputs l = labels[a];
            if (!l)
                continue;
            bool prime = true;
            for (size_t b = 0; b < all.size(); ++b) {
                const Term& u = all[b];
                if (u.mask != t.mask && (u.mask & ~t.mask) == 0 && (t.value & u.mask) == u.value &&
                    (labels[b] & l) == l)
                    prime = false;
            }
            out[{t.mask, t.value}] = {l, prime};
        }
        return out;
    }
};

// The cost the search compares: literals first, then uses.
using Cost = std::pair<int, int>;

// Looks for a system strictly cheaper than `bound` by every choice of a prime for an
// uncovered set, the set with the fewest choices first.
struct Search {
    int n;
    std::vector<Term> primes;
    std::vector<Outputs> labels;
    std::vector<std::vector<uint32_t>> targets;  // by output
    Cost bound;
    bool found = false;
    long nodes = 0;

    std::vector<int> paidCount;
    std::vector<std::vector<char>> covered;  // by output, by target index

    void Run()
    {
        paidCount.assign(primes.size(), 0);
        covered.assign(targets.size(), {});
        for (size_t i = 0; i < targets.size(); ++i)
            covered[i].assign(targets[i].size(), 0);
        Go(0, 0);
    }

    void Go(int literals, int uses)
    {
        if (found)
            return;
        ++nodes;
        // The uncovered set with the fewest choices; and what covering the rest costs at
        // least: sets whose primes (for literals) or uses (for uses) are pairwise apart each
        // need one of their own.
        struct Open {
            size_t i, k, choices;
        };
        std::vector<Open> open;
        for (size_t i = 0; i < targets.size(); ++i)
            for (size_t k = 0; k < targets[i].size(); ++k) {
                if (covered[i][k])
                    continue;
                size_t choices = 0;
                for (size_t p = 0; p < primes.size(); ++p)
                    choices += (labels[p] >> i & 1) && primes[p].Covers(targets[i][k]);
                open.push_back({i, k, choices});
            }
        if (open.empty()) {
            if (Cost{literals, uses} < bound)
                found = true;
            return;
        }
        std::stable_sort(open.begin(), open.end(), [](const Open& a, const Open& b) { return a.choices < b.choices; });
        std::vector<char> primeTaken(primes.size(), 0), useTaken(primes.size() * targets.size(), 0);
        int needLiterals = 0, needUses = 0;
        for (const Open& o : open) {
            const uint32_t set = targets[o.i][o.k];
            bool primesApart = true, usesApart = true;
            int cheapest = INT_MAX;
            for (size_t p = 0; p < primes.size(); ++p)
                if ((labels[p] >> o.i & 1) && primes[p].Covers(set)) {
                    primesApart = primesApart && !primeTaken[p];
                    usesApart = usesApart && !useTaken[p * targets.size() + o.i];
                    cheapest = std::min(cheapest, paidCount[p] ? 0 : primes[p].Literals());
                }
            if (primesApart) {
                needLiterals += cheapest;
                for (size_t p = 0; p < primes.size(); ++p)
                    if ((labels[p] >> o.i & 1) && primes[p].Covers(set))
                        primeTaken[p] = 1;
            }
            if (usesApart) {
                ++needUses;
                for (size_t p = 0; p < primes.size(); ++p)
                    if ((labels[p] >> o.i & 1) && primes[p].Covers(set))
                        useTaken[p * targets.size() + o.i] = 1;
            }
        }
        if (!(Cost{literals + needLiterals, uses + needUses} < bound))
            return;
        const int bestI = int(open[0].i), bestK = int(open[0].k);
        const uint32_t set = targets[size_t(bestI)][size_t(bestK)];
        for (size_t p = 0; p < primes.size(); ++p) {
            if (!(labels[p] >> bestI & 1) || !primes[p].Covers(set))
                continue;
            std::vector<size_t> newly;
            for (size_t k = 0; k < targets[size_t(bestI)].size(); ++k)
                if (!covered[size_t(bestI)][k] && primes[p].Covers(targets[size_t(bestI)][k])) {
                    covered[size_t(bestI)][k] = 1;
                    newly.push_back(k);
                }
            const int add = paidCount[p] ? 0 : primes[p].Literals();
            ++paidCount[p];
            Go(literals + add, uses + 1);
            --paidCount[p];
            for (size_t k : newly)
                covered[size_t(bestI)][k] = 0;
            if (found)
                return;
        }
    }
};

void CheckSide(const System& sys, Side side, const std::string& what)
{
    SCOPED_TRACE(what + (side == Side::Dnf ? " ДНФ" : " КНФ"));
    const SystemSide s = SolveSystemSide(sys, side, 60);
    const Oracle oracle{sys, side, sys.vars};
    const auto cubes = oracle.Cubes();

    // The gluing table holds every cube with a label, once, a prime unmarked.
    size_t listed = 0;
    for (const SystemGlueLevel& level : s.levels)
        for (const auto& group : level.groups)
            for (const SystemGlueTerm& g : group) {
                ++listed;
                const auto it = cubes.find({g.term.mask, g.term.value});
                ASSERT_NE(it, cubes.end()) << DashText(g.term, sys.vars);
                EXPECT_EQ(g.label, it->second.first) << DashText(g.term, sys.vars);
                EXPECT_EQ(!g.glued, it->second.second) << DashText(g.term, sys.vars);
                EXPECT_EQ(g.term.Literals(), level.literals);
                EXPECT_EQ(g.sets, CoveredSets(g.term, sys.vars));
            }
    EXPECT_EQ(listed, cubes.size());
    // The primes: the same as the brute force's, with their labels.
    std::map<std::pair<uint32_t, uint32_t>, Outputs> primes, found;
    for (const auto& [t, lp] : cubes)
        if (lp.second)
            primes[t] = lp.first;
    ASSERT_EQ(s.primes.size(), s.labels.size());
    for (size_t p = 0; p < s.primes.size(); ++p)
        found[{s.primes[p].mask, s.primes[p].value}] = s.labels[p];
    EXPECT_EQ(found, primes);

    // Each output's form is its function on the defined sets, of primes of its label.
    ASSERT_EQ(s.minimum.size(), sys.outputs.size());
    for (size_t i = 0; i < sys.outputs.size(); ++i) {
        const Function& f = sys.outputs[i];
        for (int p : s.minimum[i])
            EXPECT_TRUE(s.labels[size_t(p)] >> i & 1) << "f" << i + 1 << " P" << p + 1;
        for (uint32_t x = 0; x < f.Sets(); ++x) {
            if (f.At(x) == Value::DontCare)
                continue;
            bool any = false;
            for (int p : s.minimum[i])
                any = any || s.primes[size_t(p)].Covers(x);
            const bool value = side == Side::Dnf ? any : !any;
            EXPECT_EQ(value, f.At(x) == Value::One) << "f" << i + 1 << " set " << x;
        }
    }
    // The stated cost is the cost of the forms given.
    std::vector<Term> distinct;
    int uses = 0;
    for (const auto& form : s.minimum)
        for (int p : form) {
            ++uses;
            if (std::find(distinct.begin(), distinct.end(), s.primes[size_t(p)]) == distinct.end())
                distinct.push_back(s.primes[size_t(p)]);
        }
    int literals = 0;
    for (const Term& t : distinct)
        literals += t.Literals();
    EXPECT_TRUE(s.proven);
    EXPECT_EQ(s.Literals(), literals);
    EXPECT_EQ(s.Uses(), uses);
    EXPECT_EQ(s.lowerBound, literals);
    const std::string text = SystemResultText(s);
    const std::string head = std::string("Минимальная система ") + (side == Side::Dnf ? "ДНФ: конъюнкций: " : "КНФ: дизъюнкций: ") +
                             std::to_string(distinct.size()) + ", литералов: " + std::to_string(literals) + "\n";
    EXPECT_EQ(text.substr(0, head.size()), head);

    // No system costs less: the brute force's primes, every cover.
    Search search;
    search.n = sys.vars;
    for (const auto& [t, l] : primes) {
        search.primes.push_back({t.first, t.second});
        search.labels.push_back(l);
    }
    search.targets = s.targets;
    for (size_t i = 0; i < sys.outputs.size(); ++i) {
        std::vector<uint32_t> t;
        for (uint32_t x = 0; x < (1u << sys.vars); ++x)
            if (oracle.Target(int(i), x))
                t.push_back(x);
        EXPECT_EQ(t, s.targets[i]);
    }
    search.bound = {literals, uses};
    search.Run();
    EXPECT_FALSE(search.found) << "a cheaper system exists";
    // The search itself reaches the stated system when one more use is allowed.
    search.bound = {literals, uses + 1};
    search.Run();
    EXPECT_TRUE(search.found);
}

TEST(System, AgainstBruteForce)
{
    struct Case {
        int vars, outputs, seeds;
    };
    const Case cases[] = {{3, 2, 30}, {3, 3, 20}, {3, 4, 20}, {4, 2, 20}, {4, 3, 15}, {4, 4, 12}, {5, 2, 6}, {5, 3, 4}, {5, 4, 3}};
    for (const Case& c : cases)
        for (int seed = 1; seed <= c.seeds; ++seed) {
            const System sys = RandomSystem(c.vars, c.outputs, uint64_t(c.vars * 1000 + c.outputs * 100 + seed));
            std::ostringstream what;
            what << c.vars << " переменных, " << c.outputs << " функций, seed " << seed;
            CheckSide(sys, Side::Dnf, what.str());
            CheckSide(sys, Side::Cnf, what.str());
        }
}

// Constants and dense and sparse outputs: forms 0 and 1, a term of no literals.
TEST(System, ConstantsAndExtremes)
{
    struct Case {
        int vars, ones, dontCares;
    };
    const Case cases[] = {{3, 0, 0}, {3, 100, 0}, {4, 90, 10}, {4, 5, 5}, {3, 0, 100}};
    for (size_t k = 0; k < std::size(cases); ++k) {
        System sys = RandomSystem(cases[k].vars, 3, 77 + k, cases[k].ones, cases[k].dontCares);
        CheckSide(sys, Side::Dnf, "крайний случай " + std::to_string(k));
        CheckSide(sys, Side::Cnf, "крайний случай " + std::to_string(k));
    }
}

// Sharing: x1x2x3 serves f1 = x1x2x3 ∨ ¬x1¬x2 … a known system where a shared term pays off.
// f1 = Σ(5, 7) is x1x3 alone, f2 = Σ(6, 7) is x1x2 alone, f3 = Σ(7) is x1x2x3: no sharing is
// cheaper than 7 literals. f1 = Σ(3, 5, 7), f2 = Σ(6, 7): each alone x1x3 ∨ x2x3 and x1x2
// (6 literals); together the same. f1 = Σ(1, 7), f2 = Σ(7), f3 = Σ(6, 7): x1x2x3 shared by
// f1 and f2: ¬x1¬x2x3 ∨ x1x2x3, x1x2x3, x1x2 — 8 literals, 3 conjunctions, against 9 alone.
TEST(System, SharedTermCountedOnce)
{
    System sys;
    sys.vars = 3;
    auto f = [](std::vector<uint32_t> ones) { return Function{3, std::move(ones), {}}; };
    sys.outputs = {f({1, 7}), f({7}), f({6, 7})};
    const SystemSolution s = SolveSystem(sys);
    EXPECT_EQ(SystemResultText(s.dnf), "Минимальная система ДНФ: конъюнкций: 3, литералов: 8\n"
                                       "  f1 = ¬x1·¬x2·x3 ∨ x1·x2·x3\n"
                                       "  f2 = x1·x2·x3\n"
                                       "  f3 = x1·x2\n");
    int alone = 0;
    for (const SeparateMinimum& m : s.separateDnf)
        alone += m.literals;
    EXPECT_EQ(alone, 11);
    const std::string text = writers::BlocksText(MakeSystemReport(s).blocks);
    EXPECT_NE(text.find(SystemResultText(s.dnf)), std::string::npos) << text;
    EXPECT_NE(text.find(SystemResultText(s.cnf)), std::string::npos) << text;
    EXPECT_NE(text.find("  Общие конъюнкции: x1·x2·x3 — {f1, f2}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Совместная минимизация экономит литералов: 3."), std::string::npos) << text;
    // The gluing's rows read «–11 (3, 7) {f1, f2}»-like: word, sets, labels.
    EXPECT_NE(text.find("111 (7) {f1, f2, f3}"), std::string::npos) << text;
    EXPECT_NE(text.find("11– (6, 7) {f3}"), std::string::npos) << text;
    EXPECT_NE(text.find("f3: 6: P"), std::string::npos) << text;
}

TEST(System, Faults)
{
    System sys = RandomSystem(3, 2, 1);
    EXPECT_EQ(SystemFault(sys), "");
    sys.outputs[1].vars = 4;
    EXPECT_EQ(SystemFault(sys), "f2 — функция 4 переменных, а у системы их 3");
    EXPECT_THROW(SolveSystemSide(sys, Side::Dnf), std::invalid_argument);
    sys.outputs.resize(1);
    EXPECT_NE(SystemFault(sys).find("от 2 до 16"), std::string::npos);
}

// The integer program alone, against every subset of uses.
TEST(System, CoverAgainstEnumeration)
{
    Mix rng{5};
    for (int round = 0; round < 200; ++round) {
        SystemCoverProblem p;
        p.columns = 1 + int(rng.Next() % 6);
        const int terms = 1 + int(rng.Next() % 5);
        for (int t = 0; t < terms; ++t)
            p.termLiterals.push_back(int(rng.Next() % 4));
        const int uses = 1 + int(rng.Next() % 9);
        for (int u = 0; u < uses; ++u) {
            SystemCoverProblem::Use use;
            use.term = int(rng.Next() % uint64_t(terms));
            for (int c = 0; c < p.columns; ++c)
                if (rng.Next() % 3 == 0)
                    use.columns.push_back(c);
            p.uses.push_back(use);
        }
        for (int c = 0; c < p.columns; ++c)  // every column coverable
            p.uses.push_back({int(rng.Next() % uint64_t(terms)), {c}});
        const int U = int(p.uses.size());
        Cost best{INT_MAX, INT_MAX};
        for (uint32_t set = 0; set < (1u << U); ++set) {
            std::vector<char> hit(size_t(p.columns), 0), paid(size_t(terms), 0);
            int literals = 0;
            for (int u = 0; u < U; ++u)
                if (set >> u & 1) {
                    for (int c : p.uses[size_t(u)].columns)
                        hit[size_t(c)] = 1;
                    if (!paid[size_t(p.uses[size_t(u)].term)]++)
                        literals += p.termLiterals[size_t(p.uses[size_t(u)].term)];
                }
            if (std::all_of(hit.begin(), hit.end(), [](char h) { return h; }))
                best = std::min(best, Cost{literals, std::popcount(set)});
        }
        const SystemCoverResult r = SolveSystemCover(p);
        ASSERT_TRUE(r.proven) << round;
        EXPECT_EQ((Cost{r.literals, int(r.chosen.size())}), best) << round;
        p.seconds = 0;  // the greedy system alone: a cover, not proven
        const SystemCoverResult g = SolveSystemCover(p);
        EXPECT_FALSE(g.proven);
        EXPECT_GE((Cost{g.literals, int(g.chosen.size())}), best);
    }
}

}  // namespace
