/*
 * Turns the engine's finished minimisation into facts and then into Russian plain text.
 * ExplainSolution copies the conjunctions, primes and listed DNFs out of the engine, builds the
 * implicant chart over distinct conjunctions, and calls MinimumCover for the exact least literal
 * count. That count comes from a separate branch-and-bound search, so it does not depend on which
 * dead-end DNFs were listed. SolutionText formats these facts but reads GlueTrace directly, so the
 * trace must still belong to the same run when it is called.
 */
#include "Solution.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

// A variable removed by gluing has a clear Mask bit and costs nothing; the constant term costs 0.
// Only the low eight bits count.
int LiteralCount(const TTerm& t) { return std::popcount(t.Mask & 0xFFu); }

namespace {

// Compares only the variables the prime keeps. Mask 1011, Value 0001 covers 0101, since 1011 &
// 0101 = 0001, but not 0111, which gives 0011. The conjunction's own Mask is ignored, so it is
// taken to contain all variables.
bool Covers(const TTerm& prime, const TTerm& conj) { return (prime.Mask & conj.Value) == prime.Value; }

// Both fields must match: Value alone cannot tell a negated variable from an absent one.
bool SameTerm(const TTerm& a, const TTerm& b) { return a.Mask == b.Mask && a.Value == b.Value; }

// Columns as bits; the window has at most 20 distinct conjunctions, the engine up to 255.
using Cols = std::array<uint64_t, 4>;

// Column 70 is bit 6 of word 1; i must stay within 0 to 255.
void SetCol(Cols& c, int i) { c[i >> 6] |= uint64_t(1) << (i & 63); }
bool TestCol(const Cols& c, int i) { return (c[i >> 6] >> (i & 63)) & 1; }
Cols Or(const Cols& a, const Cols& b) { return {a[0] | b[0], a[1] | b[1], a[2] | b[2], a[3] | b[3]}; }

// Branch and bound over sets of primes, with literals as cost. sel and excluded are shared by the
// whole recursion, and each call restores them before returning; best and bestSel keep the
// cheapest cover found so far.
struct CoverSearch {
    int P = 0, K = 0;
    std::vector<Cols> cov;             // columns each prime covers
    std::vector<std::vector<int>> by;  // primes covering each column, cheapest first
    std::vector<int> cost;
    Cols all{};
    // INT_MAX means no cover has been found yet.
    int best = INT_MAX;
    std::vector<int> bestSel;
    std::vector<int> sel;
    std::vector<char> excluded;

    // covered and spent must describe exactly the primes now in sel.
    void Run(const Cols& covered, int spent)
    {
        // With >=, a later cover of equal cost never replaces the first one found.
        if (spent >= best)
            return;
        if (covered == all) {
            best = spent;
            bestSel = sel;
            return;
        }
        // The uncovered column with the fewest primes left; the bound: the dearest of the
        // cheapest primes the uncovered columns still need.
        int pick = -1, fewest = INT_MAX, bound = 0;
        for (int c = 0; c < K; ++c) {
            if (TestCol(covered, c))
                continue;
            int n = 0, cheapest = INT_MAX;
            for (int p : by[c])
                if (!excluded[p]) {
                    ++n;
                    cheapest = std::min(cheapest, cost[p]);
                }
            // No allowed prime covers this column, so this branch cannot be completed.
            if (n == 0)
                return;
            // The maximum is taken, not the sum, because one prime may serve several columns: if
            // two columns need at least 2 and 3 literals, a single 3-literal prime might cover
            // both, so only 3 is certain.
            bound = std::max(bound, cheapest);
            if (n < fewest) {
                fewest = n;
                pick = c;
            }
        }
        if (spent + bound >= best)
            return;
        std::vector<int> tried;
        // Any cover must contain a prime from this column's list, so branching on one column
        // misses nothing, and the shortest list gives the fewest branches.
        for (int p : by[pick]) {
            if (excluded[p])
                continue;
            sel.push_back(p);
            Run(Or(covered, cov[p]), spent + cost[p]);
            sel.pop_back();
            // Covers containing p were handled by the call above; excluding it keeps the same set
            // from being tried again in another order.
            excluded[p] = 1;  // later branches go without p
            tried.push_back(p);
        }
        // Only the primes excluded by this call are released; those excluded by callers stay out.
        for (int p : tried)
            excluded[p] = 0;
    }
};

}  // namespace

// Returns -1 with an empty selection when some conjunction has no covering prime, and 0 with an
// empty selection when there are no conjunctions.
int MinimumCover(const std::vector<TTerm>& primes, const std::vector<TTerm>& conjunctions, std::vector<int>& selection)
{
    CoverSearch s;
    s.P = int(primes.size());
    s.K = int(conjunctions.size());
    s.cov.assign(s.P, Cols{});
    s.by.assign(s.K, {});
    s.cost.resize(s.P);
    s.excluded.assign(s.P, 0);
    for (int p = 0; p < s.P; ++p)
        s.cost[p] = LiteralCount(primes[p]);
    for (int c = 0; c < s.K; ++c) {
        SetCol(s.all, c);
        for (int p = 0; p < s.P; ++p)
            if (Covers(primes[p], conjunctions[c])) {
                SetCol(s.cov[p], c);
                s.by[c].push_back(p);
            }
        // Cheap primes first tend to give a low best early, which prunes more. The stable sort
        // keeps index order among equal costs, so the result is repeatable.
        std::stable_sort(s.by[c].begin(), s.by[c].end(), [&](int a, int b) { return s.cost[a] < s.cost[b]; });
    }
    s.Run(Cols{}, 0);
    selection = s.bestSel;
    // bestSel is in branching order; callers expect ascending indices.
    std::sort(selection.begin(), selection.end());
    return s.best == INT_MAX ? -1 : s.best;
}

SolutionFacts ExplainSolution()
{
    SolutionFacts f;
    f.kolPer = KolPer;
    // Only the first copy of a conjunction becomes a chart column: entries A, B, A give repeated =
    // false, false, true and columns = 0, 1.
    for (int i = 0; i < KolKon; ++i) {
        const TTerm& t = SdnfTerms[i];
        bool seen = false;
        for (int j = 0; j < i && !seen; ++j)
            seen = SameTerm(SdnfTerms[j], t);
        f.sdnf.push_back(t);
        f.repeated.push_back(seen);
        if (!seen)
            f.columns.push_back(i);
    }
    for (int p = 0; p < PrimeCount; ++p)
        f.primes.push_back(Primes[p]);
    std::vector<TTerm> distinct;
    for (int c : f.columns)
        distinct.push_back(f.sdnf[c]);
    // Chart columns are positions in distinct; f.columns maps them back to positions in sdnf.
    f.chart.assign(f.primes.size(), std::vector<bool>(distinct.size(), false));
    f.essentialColumn.assign(distinct.size(), false);
    std::vector<bool> core(f.primes.size(), false);
    for (size_t c = 0; c < distinct.size(); ++c) {
        int n = 0, only = -1;
        for (size_t p = 0; p < f.primes.size(); ++p)
            if (Covers(f.primes[p], distinct[c])) {
                f.chart[p][c] = true;
                ++n;
                only = int(p);
            }
        // only holds the last covering prime, so it identifies the essential one just when n is 1.
        // One prime may be marked through several columns, yet is listed once.
        if (n == 1) {
            f.essentialColumn[c] = true;
            core[only] = true;
        }
    }
    for (size_t p = 0; p < core.size(); ++p)
        if (core[p])
            f.essential.push_back(int(p));
    for (int d = 0; d < TupCount; ++d) {
        std::vector<int> t;
        int literals = 0;
        for (int k = 0; k < PrimeCount; ++k)
            if (TupChoices[d][k]) {
                t.push_back(k);
                literals += LiteralCount(Primes[k]);
            }
        f.tups.push_back(t);
        f.tupLiterals.push_back(literals);
    }
    f.stopped = TupStopped != 0;
    f.minimumLiterals = MinimumCover(f.primes, distinct, f.minimum);
    for (size_t d = 0; d < f.tups.size(); ++d) {
        // Several listed DNFs may reach the minimum, and each is marked; minimumListed keeps the
        // first.
        f.minimal.push_back(f.tupLiterals[d] == f.minimumLiterals);
        if (f.minimal.back() && f.minimumListed < 0)
            f.minimumListed = int(d);
    }
    // Prefers the listed DNF over the equally cheap one from MinimumCover, so the text shows the
    // same DNF in both places.
    if (f.minimumListed >= 0)
        f.minimum = f.tups[f.minimumListed];
    return f;
}

// ---- text ------------------------------------------------------------------------------

std::string ConjunctionText(const TTerm& t, int kolPer)
{
    // The highest bit is x1. For kolPer 3, Mask 101 and Value 100 give x1·¬x3: bit 1 is absent,
    // and bit 0 is kept but zero.
    std::string s;
    for (int b = kolPer - 1; b >= 0; --b) {
        if (!((t.Mask >> b) & 1))
            continue;
        if (!s.empty())
            s += "·";
        if (!((t.Value >> b) & 1))
            s += "¬";
        s += "x";
        s += std::to_string(kolPer - b);
    }
    return s.empty() ? "1" : s;
}

std::string DnfText(const std::vector<TTerm>& terms, int kolPer)
{
    std::string s;
    for (const TTerm& t : terms) {
        if (!s.empty())
            s += " ∨ ";
        s += ConjunctionText(t, kolPer);
    }
    return s;
}

std::string DashText(const TTerm& t, int kolPer)
{
    std::string s;
    for (int b = kolPer - 1; b >= 0; --b)
        s += ((t.Mask >> b) & 1) ? (((t.Value >> b) & 1) ? "1" : "0") : "–";
    return s;
}

namespace {
std::vector<TTerm> Pick(const std::vector<TTerm>& primes, const std::vector<int>& which)
{
    std::vector<TTerm> v;
    for (int p : which)
        v.push_back(primes[p]);
    return v;
}
std::string Pad(std::string s, size_t width)
{
    // Width in characters, for UTF-8 text.
    size_t chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so ¬x1 is 3 characters
    // in 4 bytes.
    for (unsigned char c : s)
        chars += (c & 0xC0) != 0x80;
    if (chars < width)
        s.append(width - chars, ' ');
    return s;
}
}  // namespace

std::string SolutionText(const SolutionFacts& f)
{
    const int n = f.kolPer;
    std::string out;
    out += "Исходная СДНФ (переменных: " + std::to_string(n) + ", конъюнкций: " + std::to_string(f.sdnf.size()) +
           "):\n";
    size_t w = 0;
    for (const TTerm& t : f.sdnf)
        w = std::max(w, ConjunctionText(t, n).size());
    for (size_t i = 0; i < f.sdnf.size(); ++i) {
        const TTerm& t = f.sdnf[i];
        // A literal takes at most four characters, as in ·¬x2, while variable numbers have one
        // digit, so 4 * n fits the longest conjunction.
        out += "  " + Pad(std::to_string(i + 1) + ".", 4) + Pad(ConjunctionText(t, n), 4 * size_t(n)) + "  " +
               DashText(t, n) + "  " + std::to_string(t.Value);
        if (f.repeated[i])
            out += "  повтор";
        out += "\n";
    }
    out += "\nСклеивание:\n";
    for (size_t k = 0; k < GlueTrace.size(); ++k) {
        const TraceLevel& level = GlueTrace[k];
        out += "  Шаг " + std::to_string(k) + (k == 0 ? " (исходные конъюнкции)" : "") + ":\n";
        for (size_t g = 0; g < level.groups.size(); ++g) {
            if (level.groups[g].empty())
                continue;
            out += "    группа " + std::to_string(g) + ":";
            for (const TraceTerm& t : level.groups[g])
                out += "  " + DashText(t.term, n) + (t.glued ? " ✓" : " *");
            out += "\n";
        }
        if (level.duplicatesRemoved)
            out += "    удалено повторов: " + std::to_string(level.duplicatesRemoved) + "\n";
    }
    out += "  (✓ — склеилась, * — ни с чем не склеилась: простая импликанта)\n";
    out += "\nИмпликантная таблица:\n";
    for (size_t p = 0; p < f.primes.size(); ++p) {
        // Prime numbers are printed from 1, matching the core list below, while the stored indices
        // start at 0.
        out += "  " + Pad(std::to_string(p + 1) + ".", 4) + Pad(DashText(f.primes[p], n), size_t(n) + 1);
        for (size_t c = 0; c < f.columns.size(); ++c)
            out += f.chart[p][c] ? " ×" : " ·";
        out += "\n";
    }
    out += "  Ядро: ";
    if (f.essential.empty())
        out += "нет";
    for (size_t i = 0; i < f.essential.size(); ++i) {
        if (i)
            out += ", ";
        out += std::to_string(f.essential[i] + 1);
        out += " (" + ConjunctionText(f.primes[f.essential[i]], n) + ")";
    }
    out += "\n\nСокращенная ДНФ: " + DnfText(f.primes, n) + "\n\n";
    for (size_t d = 0; d < f.tups.size(); ++d) {
        out += "Тупиковая ДНФ №" + std::to_string(d + 1) + ": " + DnfText(Pick(f.primes, f.tups[d]), n);
        if (f.minimal[d])
            out += " — минимальная";
        out += "\n";
    }
    if (f.stopped)
        out += "(показаны первые 127 тупиковых ДНФ: поиск остановлен)\n";
    out += "\nМинимальная ДНФ: " + DnfText(Pick(f.primes, f.minimum), n) + "\n";
    out += "  литералов: " + std::to_string(f.minimumLiterals) + "; ";
    // When the minimum is not among the listed DNFs, the text says so instead of giving a number.
    out += f.minimumListed >= 0 ? "это тупиковая ДНФ №" + std::to_string(f.minimumListed + 1) + "\n"
                                : std::string("её нет среди показанных тупиковых ДНФ\n");
    return out;
}
