// What explains a solution: the gluing trace against an independent gluing, the exact
// minimum against brute force over every subset of primes, and the plain text.
#include "EngineRun.h"
#include "Oracle.h"
#include "Solution.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <random>
#include <set>

using namespace zvltest;

namespace {

using Term = std::pair<uint32_t, uint32_t>;  // (Mask, Value)

// The levels of gluing computed on sets: every pair of terms of a level that differ in one
// variable glues once; a level's terms that glue with nothing are primes.
struct IndependentLevel {
    // A group without terms has no key, and CheckTrace builds its map the same way, so empty
    // groups in the trace do not break the comparison.
    std::map<int, std::set<Term>> groups;  // by positive literals
    std::set<Term> glued;
    // Repeats dropped while this level was formed: repeated inputs for level 0, repeated gluing
    // results for later ones.
    int duplicates = 0;
    // Running total of terms from earlier levels that glued with nothing, that is, the primes
    // found before this level.
    int carried = 0;
};

// Repeats gluing with plain sets and a full scan of pairs, so it shares no tables or ordering with
// the engine. The result includes the last level, where nothing glues, so there is at least one
// level for non-empty input.
std::vector<IndependentLevel> IndependentGluing(int n, const std::vector<uint32_t>& values)
{
    std::vector<IndependentLevel> levels;
    const uint32_t full = (1u << n) - 1;
    std::set<Term> level;
    for (uint32_t v : values)
        level.insert({full, v});
    int duplicates = int(values.size()) - int(level.size());
    int carried = 0;
    for (;;) {
        IndependentLevel L;
        L.duplicates = duplicates;
        L.carried = carried;
        for (const Term& t : level)
            L.groups[std::popcount(t.second)].insert(t);
        std::set<Term> next;
        int made = 0;
        for (const Term& a : level)
            for (const Term& b : level) {
                // Terms glue only over the same variables, and a < b takes each pair once;
                // counting both orders would double `made` and spoil the duplicate count.
                if (a.first != b.first || !(a < b))
                    continue;
                uint32_t diff = a.second ^ b.second;
                if (std::popcount(diff) != 1)
                    continue;
                L.glued.insert(a);
                L.glued.insert(b);
                // The differing variable leaves both mask and value, so equal terms compare equal:
                // 00 is (3, 0), 01 is (3, 1), diff is 1, and the result 0– is (2, 0).
                next.insert({a.first & ~diff, a.second & ~diff});
                ++made;
            }
        bool any = !L.glued.empty();
        // Added after L.carried was filled, so a prime of this level counts from the next level
        // on.
        carried += int(level.size() - L.glued.size());
        levels.push_back(L);
        if (!any)
            break;
        // For the four words of two variables, level 1 makes –– twice: made is 2, next holds 1
        // term, so level 2 reports 1 duplicate.
        duplicates = made - int(next.size());
        level = next;
    }
    return levels;
}

// Compares the engine's trace with IndependentGluing level by level. Terms are gathered into sets,
// so their order within a group is not checked, but membership, glued marks and both counters are.
void CheckTrace(const Input& in)
{
    const std::string what = std::to_string(in.kolPer) + "|" + testing::PrintToString(in.values);
    Load(in);
    MinimiseAll();
    std::vector<IndependentLevel> want = IndependentGluing(in.kolPer, in.values);
    // Fatal on purpose: the loop below indexes GlueTrace by the expected number of levels.
    ASSERT_EQ(GlueTrace.size(), want.size()) << what;
    for (size_t k = 0; k < want.size(); ++k) {
        const TraceLevel& got = GlueTrace[k];
        EXPECT_EQ(got.duplicatesRemoved, want[k].duplicates) << what << " level " << k;
        EXPECT_EQ(got.carried, want[k].carried) << what << " level " << k;
        std::map<int, std::set<Term>> groups;
        std::set<Term> glued;
        for (size_t g = 0; g < got.groups.size(); ++g)
            for (const TraceTerm& t : got.groups[g]) {
                EXPECT_EQ(std::popcount(t.term.Value), int(g)) << what;
                // insert reports false for a term already in the group, which catches a repeat the
                // set would otherwise hide.
                EXPECT_TRUE(groups[int(g)].insert({t.term.Mask, t.term.Value}).second) << what << " repeated";
                if (t.glued)
                    glued.insert({t.term.Mask, t.term.Value});
            }
        EXPECT_EQ(groups, want[k].groups) << what << " level " << k;
        EXPECT_EQ(glued, want[k].glued) << what << " level " << k;
    }
    Release();
    EXPECT_TRUE(GlueTrace.empty());
}

// Tries every non-empty subset of primes and returns the fewest literals among those that cover
// all conjunctions. Primes and distinct conjunctions are bits of 32-bit words, and the work
// doubles with each prime; the caller keeps both at 20 or fewer, about a million subsets.
int BruteMinimum(const std::vector<TTerm>& primes, const std::vector<uint32_t>& values)
{
    const int P = int(primes.size());
    std::vector<uint32_t> cover(P, 0);
    uint32_t all = 0;
    std::vector<uint32_t> distinct = values;
    std::sort(distinct.begin(), distinct.end());
    // A repeated conjunction adds no requirement, so it gets no bit of its own.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (size_t c = 0; c < distinct.size(); ++c) {
        all |= 1u << c;
        // A prime covers a word when the word agrees with it on the variables in its mask: 1– has
        // mask 2 and value 2, and 3 & 2 is 2, so it covers 11.
        for (int p = 0; p < P; ++p)
            if ((primes[p].Mask & distinct[c]) == primes[p].Value)
                cover[p] |= 1u << c;
    }
    // Larger than any reachable cost; it would come back unchanged if no subset covered
    // everything.
    int best = 1 << 30;
    for (uint32_t s = 1; s < (1u << P); ++s) {
        uint32_t got = 0;
        int cost = 0;
        for (int p = 0; p < P; ++p)
            if ((s >> p) & 1) {
                got |= cover[p];
                cost += LiteralCount(primes[p]);
            }
        if (got == all)
            best = std::min(best, cost);
    }
    return best;
}

}  // namespace

TEST(Solution, GluingTraceMatchesAnIndependentGluing)
{
    // Bit v of f says whether word v is in the function, so this visits each function of three
    // variables except the constant 0, which has no conjunctions to enter.
    for (uint32_t f = 1; f < 256; ++f) {
        std::vector<uint32_t> values;
        for (uint32_t v = 0; v < 8; ++v)
            if ((f >> v) & 1)
                values.push_back(v);
        CheckTrace({3, values});
    }
    std::mt19937 rng(8);
    for (int i = 0; i < 400; ++i) {
        Input in{2 + int(rng() % 7), {}};
        int k = 1 + int(rng() % 20);
        for (int j = 0; j < k; ++j)
            in.values.push_back(rng() % (1u << in.kolPer));
        CheckTrace(in);
    }
}

TEST(Solution, ExactMinimumAgainstEverySubsetOfPrimes)
{
    std::mt19937 rng(2026);
    int stopped = 0, notListed = 0, checked = 0;
    // Named inputs first: lists that stop at 127 (the chain, the dense group), and two whose
    // minimum is not among the 127 listed.
    const std::vector<Input> named{
        {6, {0, 2, 5, 6, 7, 16, 17, 36, 37, 41, 42, 43, 46, 49, 52, 57, 60, 62}},
        {5, {3, 5, 6, 7, 9, 11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 25, 28, 29, 30}},
        {5, {7, 28, 31, 11, 13, 24, 5, 18, 8, 1, 3, 22, 2, 22, 29, 1, 16, 27, 9, 23}},
        {5, {14, 12, 28, 9, 3, 0, 8, 2, 20, 11, 17, 16, 2, 25, 29, 3, 23, 6, 7, 9}},
    };
    // Inputs with too many primes are passed over, so there are up to 2000 attempts to reach 150
    // checked ones. The named inputs take the first attempts and use no random numbers.
    for (int i = 0; i < 2000 && checked < 150; ++i) {
        const bool isNamed = size_t(i) < named.size();
        Input in = isNamed ? named[i] : Input{3 + int(rng() % 4), {}};
        if (!isNamed)
            for (int j = 0; j < 20; ++j)
                in.values.push_back(rng() % (1u << in.kolPer));
        Load(in);
        MinimiseAll();
        // Bounds BruteMinimum: 20 primes already mean 2^20 subsets.
        if (PrimeCount > 20 || PrimeCount == 0) {
            Release();
            continue;
        }
        ++checked;
        SolutionFacts f = ExplainSolution();
        const int brute = BruteMinimum(f.primes, in.values);
        EXPECT_EQ(f.minimumLiterals, brute) << testing::PrintToString(in.values);
        // The selection shown covers every conjunction with that many literals.
        int cost = 0;
        // The literal count and the selection are separate results, so the cost is added up again
        // from the selected primes.
        for (int p : f.minimum)
            cost += LiteralCount(f.primes[p]);
        EXPECT_EQ(cost, brute);
        for (uint32_t v : in.values) {
            bool covered = false;
            for (int p : f.minimum)
                covered |= (f.primes[p].Mask & v) == f.primes[p].Value;
            EXPECT_TRUE(covered);
        }
        // A listed DNF is marked minimal exactly when it reaches the true minimum, not merely the
        // best in the list; when the list stopped before reaching it, none is marked.
        for (size_t d = 0; d < f.tups.size(); ++d)
            EXPECT_EQ(f.minimal[d], f.tupLiterals[d] == brute);
        stopped += f.stopped;
        notListed += f.minimumListed < 0;
        Release();
    }
    // These floors keep the test meaningful: if the inputs or the prime limit change, it fails
    // rather than passing without having met the stopped and unlisted cases.
    EXPECT_GE(checked, 100);
    EXPECT_GE(stopped, 4);     // the list stopped at 127 on some of them
    EXPECT_GE(notListed, 2);  // and the minimum was not among the listed
    std::printf("checked %d inputs, %d stopped at 127, %d with the minimum not listed\n", checked, stopped, notListed);
}

TEST(Solution, PlainTextOfCase5AndOfTheConstant1)
{
    Load({3, {0, 1, 2, 5, 6, 7}});
    MinimiseAll();
    std::string text = SolutionText(ExplainSolution());
    // Each expected line ends in a newline, so a stray mark after DNF 3 or 4 would fail. DNFs 1
    // and 2 both have 2 + 2 + 2 = 6 literals and 3 and 4 have 8; on the tie the minimum names
    // number 1.
    for (const char* line : {
             "Сокращенная ДНФ: ¬x1·¬x2 ∨ ¬x1·¬x3 ∨ ¬x2·x3 ∨ x2·¬x3 ∨ x1·x3 ∨ x1·x2\n",
             "Тупиковая ДНФ №1: ¬x1·¬x3 ∨ ¬x2·x3 ∨ x1·x2 — минимальная\n",
             "Тупиковая ДНФ №2: ¬x1·¬x2 ∨ x2·¬x3 ∨ x1·x3 — минимальная\n",
             "Тупиковая ДНФ №3: ¬x1·¬x2 ∨ ¬x2·x3 ∨ x2·¬x3 ∨ x1·x2\n",
             "Тупиковая ДНФ №4: ¬x1·¬x2 ∨ ¬x1·¬x3 ∨ x1·x3 ∨ x1·x2\n",
             "Минимальная ДНФ: ¬x1·¬x3 ∨ ¬x2·x3 ∨ x1·x2\n",
             "  литералов: 6; это тупиковая ДНФ №1\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    Release();

    // The second 3 counts among the 5 entered conjunctions and is marked as a repeat, but it is
    // removed at step 0 and gets no column in the table, which shows four crosses.
    Load({2, {0, 1, 2, 3, 3}});
    MinimiseAll();
    text = SolutionText(ExplainSolution());
    const char* const want =
        "Исходная СДНФ (переменных: 2, конъюнкций: 5):\n"
        "  1.  ¬x1·¬x2   00  0\n"
        "  2.  ¬x1·x2    01  1\n"
        "  3.  x1·¬x2    10  2\n"
        "  4.  x1·x2     11  3\n"
        "  5.  x1·x2     11  3  повтор\n"
        "\n"
        "Склеивание:\n"
        "  Шаг 0 (исходные конъюнкции):\n"
        "    группа 0:  00 ✓\n"
        "    группа 1:  01 ✓  10 ✓\n"
        "    группа 2:  11 ✓\n"
        "    удалено повторов: 1\n"
        "  Шаг 1:\n"
        "    группа 0:  0– ✓  –0 ✓\n"
        "    группа 1:  –1 ✓  1– ✓\n"
        "  Шаг 2:\n"
        "    группа 0:  –– *\n"
        "    удалено повторов: 1\n"
        "  (✓ — склеилась, * — ни с чем не склеилась: простая импликанта)\n"
        "\n"
        "Импликантная таблица:\n"
        "  1.  ––  × × × ×\n"
        "  Ядро: 1 (1)\n"
        "\n"
        "Сокращенная ДНФ: 1\n"
        "\n"
        "Тупиковая ДНФ №1: 1 — минимальная\n"
        "\n"
        "Минимальная ДНФ: 1\n"
        "  литералов: 0; это тупиковая ДНФ №1\n";
    // Compared whole, so spacing, blank lines and section order are fixed too. At step 2 the term
    // –– arises from 0– with 1– and from –0 with –1, hence one repeat removed; having no literals,
    // it prints as 1.
    EXPECT_EQ(text, want);
    Release();
}
