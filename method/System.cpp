// A system of functions minimised together: the labelled gluing over every cube, the system's
// primes, the joint chart and its core, the minimum through SystemCover.
#include "System.h"

#include "SystemCover.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace method {

namespace {

// "f3" for output 2 (appended: GCC 12 warns about "f" + a temporary).
std::string OutputName(size_t i)
{
    std::string s = "f";
    s += std::to_string(i + 1);
    return s;
}

}  // namespace

std::string OutputsText(Outputs label)
{
    std::string s = "{";
    for (int i = 0; i < 32; ++i)
        if (label >> i & 1) {
            if (s.size() > 1)
                s += ", ";
            s += OutputName(size_t(i));
        }
    return s + "}";
}

std::string SystemFault(const System& system)
{
    const int m = int(system.outputs.size());
    if (m < SystemMinOutputs || m > SystemMaxOutputs)
        return "в системе " + std::to_string(m) + " функций, а бывает от " + std::to_string(SystemMinOutputs) + " до " +
               std::to_string(SystemMaxOutputs);
    if (system.vars < MinVars || system.vars > MaxVars)
        return "у функций системы от " + std::to_string(MinVars) + " до " + std::to_string(MaxVars) +
               " переменных, а задано " + std::to_string(system.vars);
    for (int i = 0; i < m; ++i)
        if (system.outputs[size_t(i)].vars != system.vars)
            return OutputName(size_t(i)) + " — функция " + std::to_string(system.outputs[size_t(i)].vars) +
                   " переменных, а у системы их " + std::to_string(system.vars);
    return {};
}

std::vector<int> SystemSide::Distinct() const
{
    std::vector<int> all;
    for (const auto& form : minimum)
        all.insert(all.end(), form.begin(), form.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

int SystemSide::Literals() const
{
    int sum = 0;
    for (int p : Distinct())
        sum += primes[size_t(p)].Literals();
    return sum;
}

int SystemSide::Uses() const
{
    int sum = 0;
    for (const auto& form : minimum)
        sum += int(form.size());
    return sum;
}

Outputs SystemSide::UsedBy(int p) const
{
    Outputs used = 0;
    for (size_t i = 0; i < minimum.size(); ++i)
        if (std::binary_search(minimum[i].begin(), minimum[i].end(), p))
            used |= Outputs(1) << i;
    return used;
}

namespace {

// Every cube of n variables has an index mask·2^n + value (value ⊆ mask).
struct Cubes {
    int n;
    std::vector<Outputs> label;    // the outputs it is an implicant of (every set a one or a don't-care)
    std::vector<Outputs> targets;  // the outputs one of whose targets it covers

    explicit Cubes(int vars) : n(vars), label(size_t(1) << (2 * vars), 0), targets(size_t(1) << (2 * vars), 0) {}
    size_t At(uint32_t mask, uint32_t value) const { return (size_t(mask) << n) | value; }
};

// What the core leaves, reduced as far as it goes before the solver: a set one use alone
// covers puts that use in (its term then costs nothing more); a set whose uses all cover
// another set makes that one needless; a prime whose every use another prime, no dearer,
// covers as well is never needed (the other serves in its place). Over and over, until none
// applies; the rest is the integer program.
struct Reduced {
    std::vector<std::pair<int, int>> forced;  // (prime, output) uses put in
    std::vector<char> paid;                   // primes whose literals are paid
    SystemCoverProblem problem;               // what is left
    std::vector<std::pair<int, int>> useOf;   // the problem's uses as (prime, output)
};

Reduced Reduce(const SystemSide& s, const std::vector<int>& left, const std::vector<char>& paidByCore)
{
    const size_t P = s.primes.size(), K = left.size();
    const int m = s.outputs;
    Reduced out;
    out.paid = paidByCore;
    struct Use {
        int prime, output;
        std::vector<int> cols;  // ascending, alive ones
        bool alive = true;
    };
    std::vector<Use> uses;
    {
        std::vector<std::vector<int>> at(P * size_t(m));
        for (size_t k = 0; k < K; ++k) {
            const int c = left[k];
            for (int p : s.chart[size_t(c)])
                at[size_t(p) * size_t(m) + size_t(s.columns[size_t(c)].output)].push_back(int(k));
        }
        for (size_t p = 0; p < P; ++p)
            for (int i = 0; i < m; ++i)
                if (auto& cols = at[p * size_t(m) + size_t(i)]; !cols.empty())
                    uses.push_back({int(p), i, std::move(cols)});
    }
    std::vector<char> colAlive(K, 1);
    std::vector<int> colOutput(K);
    for (size_t k = 0; k < K; ++k)
        colOutput[k] = s.columns[size_t(left[k])].output;
    auto cost = [&](int p) { return out.paid[size_t(p)] ? 0 : s.primes[size_t(p)].Literals(); };

    for (bool changed = true; changed;) {
        changed = false;
        // The uses' columns: only those alive; a use with none is gone.
        std::vector<std::vector<int>> colUses(K);
        for (size_t u = 0; u < uses.size(); ++u) {
            Use& use = uses[u];
            if (!use.alive)
                continue;
            std::erase_if(use.cols, [&](int k) { return !colAlive[size_t(k)]; });
            if (use.cols.empty()) {
                use.alive = false;
                continue;
            }
            for (int k : use.cols)
                colUses[size_t(k)].push_back(int(u));
        }
        // A set one use alone covers.
        for (size_t k = 0; k < K; ++k)
            if (colAlive[k] && colUses[k].size() == 1) {
                Use& use = uses[size_t(colUses[k][0])];
                if (!use.alive)
                    continue;
                out.forced.push_back({use.prime, use.output});
                out.paid[size_t(use.prime)] = 1;
                for (int c : use.cols)
                    colAlive[size_t(c)] = 0;
                use.alive = false;
                changed = true;
            }
        if (changed)
            continue;
        // A set whose uses all cover another set of the same output: that one goes.
        for (size_t c = 0; c < K; ++c) {
            if (!colAlive[c])
                continue;
            for (size_t d = 0; d < K; ++d) {
                if (d == c || !colAlive[d] || colOutput[d] != colOutput[c] || colUses[c].size() > colUses[d].size())
                    continue;
                if (std::includes(colUses[d].begin(), colUses[d].end(), colUses[c].begin(), colUses[c].end())) {
                    colAlive[d] = 0;
                    changed = true;
                }
            }
        }
        if (changed)
            continue;
        // A prime another one, no dearer, serves as well in each of its outputs.
        std::vector<std::vector<int>> usesOf(P);  // alive uses by prime
        for (size_t u = 0; u < uses.size(); ++u)
            if (uses[u].alive)
                usesOf[size_t(uses[u].prime)].push_back(int(u));
        auto useIn = [&](size_t q, int output) -> const Use* {
            for (int v : usesOf[q])
                if (uses[size_t(v)].alive && uses[size_t(v)].output == output)
                    return &uses[size_t(v)];
            return nullptr;
        };
        for (size_t p = 0; p < P; ++p) {
            if (usesOf[p].empty())
                continue;
            Outputs need = 0;
            for (int u : usesOf[p])
                need |= Outputs(1) << uses[size_t(u)].output;
            for (size_t q = 0; q < P; ++q) {
                if (q == p || usesOf[q].empty() || cost(int(q)) > cost(int(p)) || (s.labels[q] & need) != need)
                    continue;
                bool all = true;
                for (int u : usesOf[p]) {
                    const Use* v = useIn(q, uses[size_t(u)].output);
                    const auto& a = uses[size_t(u)].cols;
                    if (!v || !std::includes(v->cols.begin(), v->cols.end(), a.begin(), a.end())) {
                        all = false;
                        break;
                    }
                }
                if (all) {
                    for (int u : usesOf[p])
                        uses[size_t(u)].alive = false;
                    usesOf[p].clear();
                    changed = true;
                    break;
                }
            }
        }
    }

    // What is left, numbered afresh.
    std::vector<int> colIndex(K, -1), termOf(P, -1);
    for (size_t k = 0; k < K; ++k)
        if (colAlive[k])
            colIndex[k] = out.problem.columns++;
    for (const Use& use : uses) {
        if (!use.alive)
            continue;
        std::vector<int> cols;
        for (int k : use.cols)
            if (colIndex[size_t(k)] >= 0)
                cols.push_back(colIndex[size_t(k)]);
        if (cols.empty())
            continue;
        if (termOf[size_t(use.prime)] < 0) {
            termOf[size_t(use.prime)] = int(out.problem.termLiterals.size());
            out.problem.termLiterals.push_back(cost(use.prime));
        }
        out.problem.uses.push_back({termOf[size_t(use.prime)], std::move(cols)});
        out.useOf.push_back({use.prime, use.output});
    }
    return out;
}

}  // namespace

SystemSide SolveSystemSide(const System& system, Side side, double seconds)
{
    if (const std::string fault = SystemFault(system); !fault.empty())
        throw std::invalid_argument(fault);
    const int n = system.vars, m = int(system.outputs.size());
    const uint32_t full = (1u << n) - 1;
    SystemSide s;
    s.side = side;
    s.vars = n;
    s.outputs = m;

    // Minterms: the outputs where the set is a target or a don't-care.
    Cubes cubes(n);
    for (int i = 0; i < m; ++i) {
        const Function& f = system.outputs[size_t(i)];
        std::vector<uint32_t> t = side == Side::Dnf ? f.ones : f.Zeros();
        for (uint32_t x : t) {
            cubes.label[cubes.At(full, x)] |= Outputs(1) << i;
            cubes.targets[cubes.At(full, x)] |= Outputs(1) << i;
        }
        for (uint32_t x : f.dontCares)
            cubes.label[cubes.At(full, x)] |= Outputs(1) << i;
        s.targets.push_back(std::move(t));
    }
    // Larger cubes from their two halves along their lowest free variable: a glued term keeps
    // the outputs both parents share.
    std::vector<uint32_t> masks;
    for (uint32_t mask = 0; mask <= full; ++mask)
        masks.push_back(mask);
    std::stable_sort(masks.begin(), masks.end(),
                     [](uint32_t a, uint32_t b) { return std::popcount(a) > std::popcount(b); });
    for (uint32_t mask : masks) {
        if (mask == full)
            continue;
        const uint32_t b = ~mask & full & (0u - (~mask & full));
        for (uint32_t v = mask;; v = (v - 1) & mask) {
            const size_t lo = cubes.At(mask | b, v), hi = cubes.At(mask | b, v | b);
            cubes.label[cubes.At(mask, v)] = cubes.label[lo] & cubes.label[hi];
            cubes.targets[cubes.At(mask, v)] = cubes.targets[lo] | cubes.targets[hi];
            if (v == 0)
                break;
        }
    }
    // A prime of the system: no cube one literal shorter keeps all of its outputs.
    auto prime = [&](uint32_t mask, uint32_t v) {
        const Outputs l = cubes.label[cubes.At(mask, v)];
        for (uint32_t rest = mask; rest; rest &= rest - 1) {
            const uint32_t b = rest & (0u - rest);
            if ((cubes.label[cubes.At(mask & ~b, v & ~b)] & l) == l)
                return false;
        }
        return true;
    };

    // The gluing table, level by level: terms of n − k literals.
    for (int k = 0; k <= n; ++k) {
        SystemGlueLevel level;
        level.literals = n - k;
        level.groups.resize(size_t(n - k) + 1);
        for (uint32_t mask = full;; mask = (mask - 1) & full) {
            if (std::popcount(mask) == n - k)
                for (uint32_t v = mask;; v = (v - 1) & mask) {
                    const size_t at = cubes.At(mask, v);
                    if (const Outputs l = cubes.label[at]) {
                        SystemGlueTerm g;
                        g.term = {mask, v};
                        g.sets = CoveredSets(g.term, n);
                        g.label = l;
                        g.glued = !prime(mask, v);
                        g.dontCareOnly = (cubes.targets[at] & l) == 0;
                        level.groups[size_t(std::popcount(v))].push_back(std::move(g));
                    }
                    if (v == 0)
                        break;
                }
            if (mask == 0)
                break;
        }
        bool any = false;
        for (auto& group : level.groups) {
            // By the word x1 first: the value read with the free variables as dashes after 1.
            std::sort(group.begin(), group.end(), [](const SystemGlueTerm& a, const SystemGlueTerm& b) {
                return a.sets.front() != b.sets.front() ? a.sets.front() < b.sets.front() : a.term.mask > b.term.mask;
            });
            any = any || !group.empty();
        }
        if (!any)
            break;
        s.levels.push_back(std::move(level));
    }
    // The primes: the largest first (the last level first), by group and word.
    for (auto level = s.levels.rbegin(); level != s.levels.rend(); ++level)
        for (const auto& group : level->groups)
            for (const SystemGlueTerm& g : group)
                if (!g.glued) {
                    if (g.dontCareOnly)
                        s.useless.push_back(int(s.primes.size()));
                    s.primes.push_back(g.term);
                    s.labels.push_back(g.label);
                }

    // The joint chart: a column per target of each output; the primes of that output's label.
    for (int i = 0; i < m; ++i)
        for (uint32_t x : s.targets[size_t(i)]) {
            s.columns.push_back({i, x});
            std::vector<int> rows;
            for (size_t p = 0; p < s.primes.size(); ++p)
                if ((s.labels[p] >> i & 1) && s.primes[p].Covers(x))
                    rows.push_back(int(p));
            s.essentialColumn.push_back(rows.size() == 1);
            s.chart.push_back(std::move(rows));
        }
    // The core: a column one prime covers puts that prime into its output.
    s.core.assign(size_t(m), {});
    for (size_t c = 0; c < s.columns.size(); ++c)
        if (s.essentialColumn[c])
            s.core[size_t(s.columns[c].output)].push_back(s.chart[c][0]);
    for (auto& form : s.core) {
        std::sort(form.begin(), form.end());
        form.erase(std::unique(form.begin(), form.end()), form.end());
    }
    s.minimum = s.core;

    // What the core leaves: the columns no core prime of their output covers.
    std::vector<char> paid(s.primes.size(), 0);
    for (const auto& form : s.core)
        for (int p : form)
            paid[size_t(p)] = 1;
    std::vector<int> left;
    for (size_t c = 0; c < s.columns.size(); ++c) {
        const auto& form = s.core[size_t(s.columns[c].output)];
        if (std::none_of(form.begin(), form.end(), [&](int p) { return s.primes[size_t(p)].Covers(s.columns[c].set); }))
            left.push_back(int(c));
    }
    if (!left.empty()) {
        Reduced r = Reduce(s, left, paid);
        for (const auto& [p, i] : r.forced)
            s.minimum[size_t(i)].push_back(p);
        int forcedPaid = 0;
        for (size_t p = 0; p < r.paid.size(); ++p)
            forcedPaid += r.paid[p] ? s.primes[p].Literals() : 0;
        bool proven = true;
        int bound = 0;
        if (r.problem.columns > 0) {
            r.problem.seconds = seconds;
            const SystemCoverResult c = SolveSystemCover(r.problem);
            for (int u : c.chosen)
                s.minimum[size_t(r.useOf[size_t(u)].second)].push_back(r.useOf[size_t(u)].first);
            proven = c.proven;
            bound = c.lowerBound;
            s.bySolver = true;
        }
        for (auto& form : s.minimum) {
            std::sort(form.begin(), form.end());
            form.erase(std::unique(form.begin(), form.end()), form.end());
        }
        s.proven = proven;
        s.lowerBound = proven ? s.Literals() : forcedPaid + bound;
    } else {
        s.lowerBound = s.Literals();
    }
    return s;
}

SystemSolution SolveSystem(const System& system, double seconds)
{
    SystemSolution out;
    out.system = system;
    out.dnf = SolveSystemSide(system, Side::Dnf, seconds);
    out.cnf = SolveSystemSide(system, Side::Cnf, seconds);
    // Each output alone: its minimum only (the dead-end forms are not listed here).
    Limits limits;
    limits.deadEndsShown = 1;
    limits.listBudget = 2000;
    limits.countBudget = 0;
    limits.petrickExpandMax = 1;
    limits.petrickShown = 1;
    limits.solverSeconds = seconds;
    for (const Function& f : system.outputs) {
        const Solution one = Solve(f, limits);
        for (const SideSolution* side : {&one.dnf, &one.cnf}) {
            SeparateMinimum sm;
            sm.literals = side->minimumLiterals;
            sm.terms = int(side->minimum.size());
            sm.proven = side->minimumProven;
            for (int p : side->minimum)
                sm.form.push_back(side->primes[size_t(p)]);
            (side->side == Side::Dnf ? out.separateDnf : out.separateCnf).push_back(std::move(sm));
        }
    }
    return out;
}

std::string SystemResultText(const SystemSide& s)
{
    const bool dnf = s.side == Side::Dnf;
    const std::string form = dnf ? "ДНФ" : "КНФ", terms = dnf ? "конъюнкций" : "дизъюнкций";
    std::string out = s.proven ? "Минимальная система " + form + ": "
                               : "Минимальность системы " + form + " не доказана, лучшая найденная: ";
    out += terms + ": " + std::to_string(s.Distinct().size()) + ", литералов: " + std::to_string(s.Literals()) + "\n";
    for (size_t i = 0; i < s.minimum.size(); ++i) {
        std::vector<Term> terms;
        for (int p : s.minimum[i])
            terms.push_back(s.primes[size_t(p)]);
        out += "  " + OutputName(i) + " = " + FormText(terms, s.vars, s.side) + "\n";
    }
    return out;
}

}  // namespace method
