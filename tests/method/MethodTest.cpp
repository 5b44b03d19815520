// The method against independent answers: implicants and primes by enumerating every term,
// dead-end forms by trying every subset of the primes, minima the same way; the main
// window's engine for the primes and their order.
#include "Alloc.h"
#include "Engine.h"
#include "HardFamily.h"
#include "Method.h"
#include "Text.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <random>
#include <set>

using namespace method;
using writers::SolutionText;

namespace {

uint32_t Rand(std::mt19937& rng, uint32_t n) { return uint32_t(rng() % n); }

Function Make(int vars, std::vector<uint32_t> ones, std::vector<uint32_t> dc = {})
{
    Function f;
    f.vars = vars;
    std::sort(ones.begin(), ones.end());
    ones.erase(std::unique(ones.begin(), ones.end()), ones.end());
    std::sort(dc.begin(), dc.end());
    f.ones = ones;
    f.dontCares = dc;
    return f;
}

// Every term over n variables whose sets all lie where the side allows (targets and
// don't-cares), by enumeration of the 3^n terms.
std::vector<Term> Implicants(const Function& f, Side side)
{
    std::vector<Term> out;
    const uint32_t full = (1u << f.vars) - 1;
    for (uint32_t mask = 0; mask <= full; ++mask)
        for (uint32_t value = 0; value <= full; ++value) {
            if (value & ~mask)
                continue;
            const Term t{mask, value};
            bool ok = true;
            for (uint32_t s = 0; s <= full && ok; ++s)
                if (t.Covers(s))
                    ok = f.At(s) == Value::DontCare || (f.At(s) == Value::One) == (side == Side::Dnf);
            if (ok)
                out.push_back(t);
        }
    return out;
}

bool Contains(const std::vector<Term>& v, const Term& t) { return std::find(v.begin(), v.end(), t) != v.end(); }

std::vector<Term> PrimesOf(const Function& f, Side side)
{
    const std::vector<Term> imp = Implicants(f, side);
    std::vector<Term> out;
    for (const Term& t : imp) {
        bool prime = true;
        for (int b = 0; b < f.vars && prime; ++b)
            if ((t.mask >> b) & 1)
                prime = !Contains(imp, {t.mask & ~(1u << b), t.value & ~(1u << b)});
        if (prime)
            out.push_back(t);
    }
    return out;
}

struct Brute {
    std::vector<std::vector<int>> deadEnds;  // in the stated order
    int minimum = 0;
};

// Every subset of the chart's primes that covers every target and from which no prime can be
// dropped.
Brute BruteForce(const SideSolution& s)
{
    std::vector<int> rows;
    for (size_t p = 0; p < s.primes.size(); ++p)
        if (std::find(s.uselessPrimes.begin(), s.uselessPrimes.end(), int(p)) == s.uselessPrimes.end())
            rows.push_back(int(p));
    const int C = int(s.targets.size());
    std::vector<std::vector<char>> cover(rows.size(), std::vector<char>(C, 0));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < C; ++c)
            cover[r][c] = s.primes[rows[r]].Covers(s.targets[c]);
    Brute b;
    b.minimum = INT32_MAX;
    const uint32_t subsets = 1u << rows.size();
    std::vector<int> count(C);
    for (uint32_t m = 0; m < subsets; ++m) {
        std::fill(count.begin(), count.end(), 0);
        for (size_t r = 0; r < rows.size(); ++r)
            if ((m >> r) & 1)
                for (int c = 0; c < C; ++c)
                    count[c] += cover[r][c];
        if (std::find(count.begin(), count.end(), 0) != count.end())
            continue;
        std::vector<int> chosen;
        bool irredundant = true;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!((m >> r) & 1))
                continue;
            chosen.push_back(rows[r]);
            bool own = false;
            for (int c = 0; c < C && !own; ++c)
                own = cover[r][c] && count[c] == 1;
            irredundant = irredundant && own;
        }
        int literals = 0;
        for (int p : chosen)
            literals += s.primes[p].Literals();
        b.minimum = std::min(b.minimum, literals);
        if (irredundant)
            b.deadEnds.push_back(chosen);
    }
    std::sort(b.deadEnds.begin(), b.deadEnds.end(), [&](const std::vector<int>& x, const std::vector<int>& y) {
        const int lx = s.Literals(x), ly = s.Literals(y);
        if (lx != ly)
            return lx < ly;
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return b;
}

// The least literals of a cover of the whole chart (every useful prime, every target), by a
// plain branch and bound started just above `claimed`: it finds a cover of `claimed`
// literals, or a cheaper one, or none when `claimed` is too low.
int PlainMinimum(const SideSolution& s, int claimed)
{
    const int C = int(s.targets.size());
    std::vector<std::vector<int>> by(C);  // primes of each column, cheapest first
    for (int c = 0; c < C; ++c) {
        for (size_t p = 0; p < s.primes.size(); ++p)
            if (s.primes[p].Covers(s.targets[c]))
                by[c].push_back(int(p));
        std::stable_sort(by[c].begin(), by[c].end(),
                         [&](int a, int b) { return s.primes[a].Literals() < s.primes[b].Literals(); });
    }
    int best = claimed + 1;
    std::vector<int> count(C, 0);
    std::vector<char> banned(s.primes.size(), 0);
    std::function<void(int)> visit = [&](int cost) {
        int pick = -1, fewest = INT32_MAX, bound = 0;
        for (int c = 0; c < C; ++c) {
            if (count[c])
                continue;
            int open = 0, cheapest = INT32_MAX;
            for (int p : by[c])
                if (!banned[p]) {
                    ++open;
                    cheapest = std::min(cheapest, s.primes[p].Literals());
                }
            if (open == 0)
                return;
            bound = std::max(bound, cheapest);
            if (open < fewest) {
                fewest = open;
                pick = c;
            }
        }
        if (pick < 0) {
            best = std::min(best, cost);
            return;
        }
        if (cost + bound >= best)
            return;
        std::vector<int> tried;
        for (int p : by[pick]) {
            if (banned[p])
                continue;
            for (int c = 0; c < C; ++c)
                count[c] += s.primes[p].Covers(s.targets[c]);
            visit(cost + s.primes[p].Literals());
            for (int c = 0; c < C; ++c)
                count[c] -= s.primes[p].Covers(s.targets[c]);
            banned[p] = 1;  // the later branches go without p
            tried.push_back(p);
        }
        for (int p : tried)
            banned[p] = 0;
    };
    visit(0);
    return best;
}

// The form of a side evaluated on a set.
bool Evaluate(const SideSolution& s, const std::vector<int>& form, uint32_t set)
{
    bool any = false;
    for (int p : form)
        any = any || s.primes[p].Covers(set);
    return s.side == Side::Dnf ? any : !any;  // a CNF is 0 exactly where one of its cubes is
}

void ExpectSound(const Function& f, const Solution& sol, const std::string& what)
{
    for (const SideSolution* s : {&sol.dnf, &sol.cnf}) {
        const std::vector<Term> primes = PrimesOf(f, s->side);
        size_t missing = 0;
        for (const Term& t : primes)
            missing += !Contains(s->primes, t);
        ASSERT_EQ(missing, 0u) << what;
        ASSERT_EQ(primes.size(), s->primes.size()) << what;
        for (uint32_t set = 0; set < f.Sets(); ++set) {
            if (f.At(set) != Value::DontCare) {
                ASSERT_EQ(Evaluate(*s, s->minimum, set), f.At(set) == Value::One) << what << " set " << set;
            }
        }
    }
}

}  // namespace

TEST(Method, GluingLevelsHoldEveryImplicantWithItsSets)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 2 + Rand(rng, 5);
        std::vector<uint32_t> ones, dc;
        for (uint32_t s = 0; s < (1u << n); ++s) {
            const uint32_t r = Rand(rng, 6);
            if (r < 2)
                ones.push_back(s);
            else if (r == 2)
                dc.push_back(s);
        }
        const Function f = Make(n, ones, dc);
        for (Side side : {Side::Dnf, Side::Cnf}) {
            const SideSolution s = SolveSide(f, side);
            const std::vector<Term> imp = Implicants(f, side), primes = PrimesOf(f, side);
            size_t total = 0;
            for (const GlueLevel& level : s.levels)
                for (size_t g = 0; g < level.groups.size(); ++g)
                    for (const GlueTerm& t : level.groups[g]) {
                        ++total;
                        ASSERT_EQ(t.term.Literals(), level.literals);
                        ASSERT_EQ(int(std::popcount(t.term.value)), int(g));
                        ASSERT_TRUE(Contains(imp, t.term));
                        ASSERT_EQ(t.sets, CoveredSets(t.term, n));
                        ASSERT_EQ(t.glued, !Contains(primes, t.term));
                        bool target = false;
                        for (uint32_t x : t.sets)
                            target = target || f.At(x) == (side == Side::Dnf ? Value::One : Value::Zero);
                        ASSERT_EQ(t.dontCareOnly, !target);
                    }
            ASSERT_EQ(total, imp.size()) << "every implicant appears once, at its level";
        }
    }
}

// Every function of 3 variables with every split into ones, zeros and don't-cares: the
// primes, every dead-end form in order, the minimum, both sides.
TEST(Method, EveryThreeVariableFunctionAgainstBruteForce)
{
    for (uint32_t code = 0; code < 6561; ++code) {
        std::vector<uint32_t> ones, dc;
        uint32_t c = code;
        for (uint32_t s = 0; s < 8; ++s, c /= 3) {
            if (c % 3 == 1)
                ones.push_back(s);
            else if (c % 3 == 2)
                dc.push_back(s);
        }
        const Function f = Make(3, ones, dc);
        const Solution sol = Solve(f);
        const std::string what = "code " + std::to_string(code);
        ExpectSound(f, sol, what);
        for (const SideSolution* s : {&sol.dnf, &sol.cnf}) {
            const Brute b = BruteForce(*s);
            ASSERT_EQ(s->deadEnds, b.deadEnds) << what;
            ASSERT_EQ(s->deadEndCount, b.deadEnds.size()) << what;
            ASSERT_TRUE(s->deadEndCountExact);
            ASSERT_EQ(s->minimumLiterals, b.minimum) << what;
            std::set<int> used;
            for (const auto& d : b.deadEnds)
                used.insert(d.begin(), d.end());
            std::vector<int> unused;
            for (size_t p = 0; p < s->primes.size(); ++p)
                if (!used.count(int(p)) &&
                    std::find(s->uselessPrimes.begin(), s->uselessPrimes.end(), int(p)) == s->uselessPrimes.end())
                    unused.push_back(int(p));
            ASSERT_EQ(s->primesInNoDeadEnd, unused) << what;
        }
    }
}

// Every function of 4 variables: the exact minima of both sides against every subset of primes.
TEST(Method, EveryFourVariableFunctionHasTheExactMinimum)
{
    for (uint32_t table = 0; table < 65536; ++table) {
        std::vector<uint32_t> ones;
        for (uint32_t s = 0; s < 16; ++s)
            if ((table >> s) & 1)
                ones.push_back(s);
        const Function f = Make(4, ones);
        const Solution sol = Solve(f);
        for (const SideSolution* s : {&sol.dnf, &sol.cnf}) {
            const Brute b = BruteForce(*s);
            ASSERT_EQ(s->minimumLiterals, b.minimum) << "table " << table;
            ASSERT_EQ(s->Literals(s->minimum), b.minimum);
            ASSERT_EQ(s->deadEnds.front(), b.deadEnds.front()) << "table " << table;
        }
        if (table % 97 == 0)
            ExpectSound(f, sol, "table " + std::to_string(table));
    }
}

// Seeded random functions of up to 8 variables with at most 20 chart primes: every dead-end
// form in order, Petrick's last step equal to them.
TEST(Method, RandomFunctionsAgainstBruteForce)
{
    std::mt19937 rng(20261216);
    int checked = 0;
    for (int trial = 0; checked < 250 && trial < 5000; ++trial) {
        const int n = 4 + Rand(rng, 5);
        std::vector<uint32_t> ones, dc;
        const int k = 4 + Rand(rng, 24);
        for (int i = 0; i < k; ++i)
            ones.push_back(Rand(rng, 1u << n));
        if (trial % 3 == 0)
            for (int i = 0; i < 4; ++i) {
                const uint32_t d = Rand(rng, 1u << n);
                if (std::find(ones.begin(), ones.end(), d) == ones.end())
                    dc.push_back(d);
            }
        std::sort(dc.begin(), dc.end());
        dc.erase(std::unique(dc.begin(), dc.end()), dc.end());
        const Function f = Make(n, ones, dc);
        const SideSolution s = SolveSide(f, Side::Dnf);
        if (s.primes.size() - s.uselessPrimes.size() > 20)
            continue;
        ++checked;
        const Brute b = BruteForce(s);
        ASSERT_EQ(s.minimumLiterals, b.minimum) << trial;
        ASSERT_EQ(s.deadEndCount, b.deadEnds.size()) << trial;
        std::vector<std::vector<int>> first = b.deadEnds;
        if (first.size() > 1000)
            first.resize(1000);
        ASSERT_EQ(s.deadEnds, first) << trial;
        // Every step against the sums multiplied out by hand: each product times each prime
        // of the next sum, then every product holding another struck out.
        std::set<std::vector<int>> byHand;
        for (size_t k = 0; k < s.petrickSteps.size(); ++k) {
            const std::vector<int>& sum = s.petrickSums[size_t(s.petrickKept[k])];
            std::set<std::vector<int>> next;
            for (int p : sum) {
                if (k == 0)
                    next.insert({p});
                for (std::vector<int> f : byHand) {
                    if (std::find(f.begin(), f.end(), p) == f.end()) {
                        f.insert(std::upper_bound(f.begin(), f.end(), p), p);
                    }
                    next.insert(f);
                }
            }
            byHand.clear();
            for (const auto& f : next) {
                bool holds = false;
                for (const auto& g : next)
                    holds = holds || (g != f && std::includes(f.begin(), f.end(), g.begin(), g.end()));
                if (!holds)
                    byHand.insert(f);
            }
            const PetrickStep& step = s.petrickSteps[k];
            ASSERT_EQ(step.count, byHand.size()) << trial << " step " << k;
            if (step.count <= 200) {
                ASSERT_EQ(std::set<std::vector<int>>(step.products.begin(), step.products.end()), byHand)
                    << trial << " step " << k;
            }
        }
        if (s.petrickExpanded && !s.petrickSteps.empty() && s.petrickSteps.back().count <= 200) {
            std::set<std::vector<int>> petrick;
            for (auto p : s.petrickSteps.back().products) {
                p.insert(p.end(), s.core.begin(), s.core.end());
                std::sort(p.begin(), p.end());
                petrick.insert(p);
            }
            ASSERT_EQ(petrick, std::set<std::vector<int>>(b.deadEnds.begin(), b.deadEnds.end())) << trial;
        }
    }
    EXPECT_GE(checked, 250);
}

// Functions of 6 and 7 variables with many primes: the minimum of both sides against a plain
// branch and bound over the whole chart.
TEST(Method, DenseFunctionsHaveTheExactMinimum)
{
    std::mt19937 rng(73);
    for (int trial = 0; trial < 606; ++trial) {
        const int n = trial < 600 ? 6 : 7;
        std::vector<uint32_t> ones, dc;
        for (uint32_t s = 0; s < (1u << n); ++s) {
            const uint32_t r = Rand(rng, 8);
            if (int(r) < 4 - trial % 2)
                ones.push_back(s);
            else if (int(r) < 4 + 2 * (trial % 2))
                dc.push_back(s);
        }
        const Function f = Make(n, ones, dc);
        const Solution sol = Solve(f);
        for (const SideSolution* s : {&sol.dnf, &sol.cnf}) {
            ASSERT_TRUE(s->minimumProven) << trial;
            ASSERT_EQ(s->Literals(s->minimum), s->minimumLiterals) << trial;
            ASSERT_EQ(PlainMinimum(*s, s->minimumLiterals), s->minimumLiterals) << trial;
        }
        ExpectSound(f, sol, "trial " + std::to_string(trial));
    }
}

// The engine of the main window finds the same primes, and the method lists them in its order.
TEST(Method, PrimesInTheMainWindowsOrder)
{
    std::mt19937 rng(99);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 2 + Rand(rng, 7);
        const int k = 2 + Rand(rng, 19);
        std::vector<uint32_t> entered;
        for (int i = 0; i < k; ++i)
            entered.push_back(Rand(rng, 1u << n));
        KolPer = uint8_t(n);
        KolKon = uint8_t(k);
        GroupCount = int8_t(n + 1);
        SdnfTerms = NewArray<TTerm>(KolKon);
        for (int i = 0; i < k; ++i) {
            SdnfTerms[i].Mask = (1u << n) - 1;
            SdnfTerms[i].Value = entered[i];
        }
        FindPrimes();
        std::vector<Term> engine;
        for (int p = 0; p < PrimeCount; ++p)
            engine.push_back(Term{::Primes[p].Mask, ::Primes[p].Value});
        FreeEngineResults();
        FreeArray(SdnfTerms);
        const SideSolution s = SolveSide(Make(n, entered), Side::Dnf, {}, &entered);
        ASSERT_EQ(s.primes, engine) << "trial " << trial;
    }
}

TEST(Method, PetrickForCaseFive)
{
    const SideSolution s = SolveSide(Make(3, {0, 1, 2, 5, 6, 7}), Side::Dnf);
    const std::string text = SolutionText(Solve(Make(3, {0, 1, 2, 5, 6, 7})));
    EXPECT_TRUE(s.core.empty());
    ASSERT_EQ(s.petrickSums.size(), 6u);
    EXPECT_NE(text.find("Произведение сумм: (P1 ∨ P2)(P1 ∨ P3)(P2 ∨ P4)(P3 ∨ P5)(P4 ∨ P6)(P5 ∨ P6)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("    6: P1·P4·P5 ∨ P2·P3·P6 ∨ P1·P2·P5·P6 ∨ P1·P3·P4·P6 ∨ P2·P3·P4·P5"), std::string::npos);
    EXPECT_EQ(s.deadEndCount, 5u);
    EXPECT_EQ(FormText(s, s.deadEnds[4]), "¬x1·¬x3 ∨ ¬x2·x3 ∨ x2·¬x3 ∨ x1·x3");
}

// An expansion stopped by a limit names the limit it ran with.
TEST(Method, PetrickStopNamesTheLimitInUse)
{
    Limits limits;
    limits.petrickExpandMax = 3;
    const Solution sol = Solve(Make(3, {0, 1, 2, 5, 6, 7}), limits);
    ASSERT_FALSE(sol.dnf.petrickExpanded);
    const std::string text = SolutionText(sol);
    EXPECT_NE(text.find("дальше произведений больше 3:"), std::string::npos) << text;
}

// The main window's boxes related to the dead-end DNFs: a box with a redundant conjunction
// is named, a dead-end DNF the boxes miss is listed.
TEST(Method, MainWindowBoxesRelated)
{
    const Function f = Make(4, {0, 1, 6, 9, 11, 12, 13, 14});
    const SideSolution s = SolveSide(f, Side::Dnf);
    auto term = [](uint32_t mask, uint32_t value) { return Term{mask, value}; };
    // ¬x1·¬x2·¬x3 ∨ x2·x3·¬x4 ∨ x1·¬x2·x4 ∨ x1·¬x3·x4 ∨ x1·x2·¬x4
    const std::vector<Term> wanted = {term(0xE, 0x0), term(0x7, 0x6), term(0xD, 0x9), term(0xB, 0x9), term(0xD, 0xC)};
    const FormRelation good = RelateForm(s, wanted);
    EXPECT_GE(good.deadEnd, 0) << "a dead-end DNF";
    EXPECT_TRUE(good.redundant.empty());
    // With ¬x2·¬x3·x4 added: its sets 1 and 9 are covered by ¬x1·¬x2·¬x3 and x1·¬x2·x4.
    std::vector<Term> more = wanted;
    more.push_back(term(0x7, 0x1));
    const FormRelation bad = RelateForm(s, more);
    EXPECT_EQ(bad.deadEnd, -1);
    EXPECT_EQ(bad.redundant, std::vector<int>{5});
}

TEST(Method, Constants)
{
    const Solution none = Solve(Make(3, {}));
    EXPECT_EQ(FormText(none.dnf, none.dnf.minimum), "0");
    EXPECT_EQ(none.cnf.targets.size(), 8u);
    EXPECT_EQ(FormText(none.cnf, none.cnf.minimum), "0");
    EXPECT_EQ(none.cnf.minimumLiterals, 0) << "the constant 0 is the empty clause";
    const Solution all = Solve(Make(2, {0, 1, 2, 3}));
    EXPECT_EQ(FormText(all.dnf, all.dnf.minimum), "1");
    EXPECT_EQ(FormText(all.cnf, all.cnf.minimum), "1");
    const Solution partly = Solve(Make(3, {0, 1, 2}, {3, 4, 5, 6, 7}));
    EXPECT_EQ(FormText(partly.dnf, partly.dnf.minimum), "1");
    EXPECT_EQ(FormText(partly.cnf, partly.cnf.minimum), "1");
}

// A function with a huge number of dead-end DNFs: the first thousand of the order, the count
// beyond them, every minimal one first.
TEST(Method, ManyDeadEndsAreCapped)
{
    std::vector<uint32_t> ones;
    for (uint32_t s = 0; s < 256; ++s)
        if (std::popcount(s) % 3 != 0)
            ones.push_back(s);
    const SideSolution s = SolveSide(Make(8, ones), Side::Dnf);
    EXPECT_EQ(s.deadEnds.size(), 1000u);
    EXPECT_GE(s.deadEndCount, 1000u);  // "больше 1000", or the exact count beyond them
    EXPECT_TRUE(s.deadEndCount > 1000u || !s.deadEndCountExact);
    EXPECT_EQ(s.Literals(s.deadEnds.front()), s.minimumLiterals);
    for (size_t i = 1; i < s.deadEnds.size(); ++i)
        ASSERT_LE(s.Literals(s.deadEnds[i - 1]), s.Literals(s.deadEnds[i]));
}

// Searches cut short by tiny budgets: a form that covers the function is still shown, never
// called minimal unless proven, and the counts stay truthful.
TEST(Method, BudgetsRunningOutLeaveASoundAnswer)
{
    std::mt19937 rng(291);
    Limits tiny;
    tiny.listBudget = 20;
    tiny.countBudget = 20;
    tiny.minimumBudget = 5;
    tiny.solverSeconds = 0;  // the search's own answer, unproven
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<uint32_t> ones, dc;
        for (uint32_t s = 0; s < 256; ++s) {
            const uint32_t r = Rand(rng, 8);
            if (r < 4)
                ones.push_back(s);
            else if (r == 4)
                dc.push_back(s);
        }
        const Function f = Make(8, ones, dc);
        const Solution sol = Solve(f, tiny);
        for (const SideSolution* s : {&sol.dnf, &sol.cnf}) {
            ASSERT_FALSE(s->deadEnds.empty());
            ASSERT_EQ(s->minimum, s->deadEnds[0]);
            // "больше N": N + 1 forms were seen at least
            ASSERT_GE(s->deadEndCount + !s->deadEndCountExact, s->deadEnds.size());
            for (uint32_t set = 0; set < f.Sets(); ++set) {
                if (f.At(set) != Value::DontCare) {
                    ASSERT_EQ(Evaluate(*s, s->minimum, set), f.At(set) == Value::One) << trial;
                }
            }
            if (!s->minimumProven) {
                ASSERT_EQ(SolutionText(sol).find(s->side == Side::Dnf ? "Минимальная ДНФ:" : "Минимальная КНФ:"),
                          std::string::npos);
            }
            ASSERT_LE(s->minimumLowerBound, s->minimumLiterals);
        }
    }
}

// Whether no prime of a form can be dropped, over the whole chart.
bool IsDeadEnd(const SideSolution& s, const std::vector<int>& form)
{
    for (size_t c = 0; c < s.targets.size(); ++c) {
        int k = 0;
        for (int p : form)
            k += s.chart[size_t(p)][c];
        if (k == 0)
            return false;
    }
    for (int p : form) {
        bool own = false;
        for (size_t c = 0; c < s.targets.size() && !own; ++c) {
            if (!s.chart[size_t(p)][c])
                continue;
            int k = 0;
            for (int q : form)
                k += s.chart[size_t(q)][c];
            own = k == 1;
        }
        if (!own)
            return false;
    }
    return true;
}

// A minimum search stopped before its first node, with no solver behind it: the first cover
// it has (the greedy one) is made a dead-end form before it is listed.
TEST(Method, SearchStoppedAtOnceStillListsDeadEndForms)
{
    std::mt19937 rng(600);
    Limits none;
    none.minimumBudget = 0;
    none.listBudget = 1;
    none.countBudget = 1;
    none.solverSeconds = 0;
    int unproven = 0;
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<uint32_t> ones, dc;
        for (uint32_t set = 0; set < 64; ++set) {
            const uint32_t r = Rand(rng, 8);
            if (r < 4)
                ones.push_back(set);
            else if (r == 4)
                dc.push_back(set);
        }
        const Solution sol = Solve(Make(6, ones, dc), none);
        for (const SideSolution* s : {&sol.dnf, &sol.cnf}) {
            unproven += !s->minimumProven;
            for (size_t d = 0; d < s->deadEnds.size(); ++d)
                ASSERT_TRUE(IsDeadEnd(*s, s->deadEnds[d])) << trial << " form " << d + 1;
        }
    }
    EXPECT_GT(unproven, 100);
}

// Where the search runs out (the symmetric function of eight variables whose ones are the sets
// of three, four or five ones; charts with the search given no node at all), the exact solver
// proves the minimum; checked against a plain branch and bound.
TEST(Method, TheSolverSettlesWhatTheSearchCannot)
{
    const Solution hard = Solve(SymmetricFunction(8, 0b111000));
    EXPECT_TRUE(hard.dnf.minimumProven);
    EXPECT_EQ(hard.dnf.minimumLiterals, 336);
    EXPECT_EQ(hard.dnf.minimum.size(), 56u);
    EXPECT_EQ(hard.dnf.minimumLowerBound, 336);
    EXPECT_TRUE(hard.cnf.minimumProven);
    EXPECT_TRUE(IsDeadEnd(hard.dnf, hard.dnf.minimum));
    ExpectSound(hard.function, hard, "3..5 of 8");

    Limits stopped;
    stopped.minimumBudget = 0;
    std::vector<Function> functions;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        functions.push_back(RandomSymmetric(5, seed));  // a plain branch and bound is slow on them beyond
        functions.push_back(RandomThreshold(5 + int(seed % 2), seed));
    }
    std::mt19937 rng(5);
    for (int trial = 0; trial < 30; ++trial) {
        std::vector<uint32_t> ones;
        for (uint32_t set = 0; set < 64; ++set)
            if (Rand(rng, 2))
                ones.push_back(set);
        functions.push_back(Make(6, ones));
    }
    int bySolver = 0;
    for (size_t i = 0; i < functions.size(); ++i) {
        const Solution sol = Solve(functions[i], stopped);
        for (const SideSolution* s : {&sol.dnf, &sol.cnf}) {
            ASSERT_TRUE(s->minimumProven) << i;
            bySolver += s->minimumBySolver;
            ASSERT_EQ(s->Literals(s->minimum), s->minimumLiterals) << i;
            ASSERT_EQ(PlainMinimum(*s, s->minimumLiterals), s->minimumLiterals) << i;
            ASSERT_TRUE(IsDeadEnd(*s, s->minimum)) << i;
        }
        ExpectSound(functions[i], sol, "function " + std::to_string(i));
    }
    EXPECT_GT(bySolver, 40);
}
