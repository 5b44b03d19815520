// The exact cover through GLPK: one binary variable a row, one constraint a column (the rows
// covering it sum to at least 1), the objective literals·(rows+1) + 1 a row, so that fewer
// literals always win and, among as many, fewer rows. One time limit for all of it: the linear
// relaxation first (its optimum a lower bound), then branch and cut from its basis with the
// cover given or a greedy one as the first incumbent, GLPK's cuts and its heuristics
// (rounding, the proximity search). When time runs out, the best cover found is the
// answer, not proven, with the higher of the relaxation's bound and the bound of the nodes left.
#include "ExactCover.h"
#include "Glpk.h"

#include <glpk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <mutex>
#include <new>
#include <stdexcept>

namespace method {

namespace {

// One solve at a time: GLPK keeps its environment (messages, error hook) per thread at best.
std::mutex glpkMutex;

// GLPK reports a fault (out of memory among them) through the hook, which must not return.
struct Escape {
    std::jmp_buf jump;
};
void OnGlpkError(void* info) { std::longjmp(static_cast<Escape*>(info)->jump, 1); }

struct Outcome {
    bool fault = false;
    bool lpSolved = false;
    double lpBound = 0;
    bool treeBounded = false;
    double treeBound = 0;  // the best bound of the nodes left when the search stopped
    int status = GLP_UNDEF;
};

using Clock = std::chrono::steady_clock;

// What the branch and cut's callback needs: the cover to start from, and where it keeps the
// bound of the nodes left.
struct Hooks {
    const double* start;  // 1-based, 0 or 1 a row
    bool given = false;
    Outcome* out;
};

void Callback(glp_tree* tree, void* info)
{
    Hooks& h = *static_cast<Hooks*>(info);
    switch (glp_ios_reason(tree)) {
    case GLP_IHEUR:
        // The cover found before, once: an incumbent from the first node on, which prunes.
        if (!h.given) {
            h.given = true;
            glp_ios_heur_sol(tree, h.start);
        }
        break;
    case GLP_ISELECT:
        if (const int node = glp_ios_best_node(tree)) {
            h.out->treeBounded = true;
            h.out->treeBound = glp_ios_node_bound(tree, node);
        }
        break;
    default:
        break;
    }
}

// Milliseconds left until `deadline`, at least 0.
int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 2000000000));
}

// Only plain data here: the error hook jumps out of GLPK past this frame's callees.
// start: 1-based, a cover; x: 1-based, receives the cover found. One budget until `deadline`
// for both steps: the linear relaxation, then branch and cut from its basis.
Outcome Run(int R, int C, int nonzeros, const int* ia, const int* ja, const double* ar, const double* objective,
            const double* start, Clock::time_point deadline, double* x)
{
    static thread_local Escape escape;
    Outcome out;
    glp_prob* volatile lp = nullptr;
    if (setjmp(escape.jump)) {
        glp_free_env();  // frees every object GLPK made
        out.fault = true;
        return out;
    }
    glp_error_hook(OnGlpkError, &escape);
    glp_term_out(GLP_OFF);
    lp = glp_create_prob();
    glp_set_obj_dir(lp, GLP_MIN);
    glp_add_rows(lp, C);
    glp_add_cols(lp, R);
    for (int c = 1; c <= C; ++c)
        glp_set_row_bnds(lp, c, GLP_LO, 1, 0);
    for (int r = 1; r <= R; ++r) {
        glp_set_col_kind(lp, r, GLP_BV);
        glp_set_obj_coef(lp, r, objective[r]);
    }
    glp_load_matrix(lp, nonzeros, ia, ja, ar);

    // The linear relaxation: its optimum bounds the least cost, and its basis is where the
    // branch and cut begins (without the presolver, which would hide the rows from the
    // callback's starting cover).
    if (const int left = MsLeft(deadline); left > 0) {
        glp_smcp lpParm;
        glp_init_smcp(&lpParm);
        lpParm.msg_lev = GLP_MSG_OFF;
        lpParm.tm_lim = left;
        if (glp_simplex(lp, &lpParm) == 0 && glp_get_status(lp) == GLP_OPT) {
            out.lpSolved = true;
            out.lpBound = glp_get_obj_val(lp);
        }
    }
    if (const int left = MsLeft(deadline); out.lpSolved && left > 0) {
        Hooks hooks{start, false, &out};
        glp_iocp parm;
        glp_init_iocp(&parm);
        parm.msg_lev = GLP_MSG_OFF;
        parm.presolve = GLP_OFF;
        parm.tm_lim = left;
        parm.gmi_cuts = parm.cov_cuts = parm.clq_cuts = parm.mir_cuts = GLP_ON;
        // Its heuristics: simple rounding (on by default) and the proximity search from each
        // incumbent, within a quarter of the time. Not the feasibility pump: it found no cover
        // the first one did not, took 75 ms instead of 8 on the chart of 560 rows that is
        // proven (exact_bench) and does not keep to the time limit.
        parm.ps_heur = GLP_ON;
        parm.ps_tm_lim = std::max(1, left / 4);
        parm.cb_func = Callback;
        parm.cb_info = &hooks;
        glp_intopt(lp, &parm);
        out.status = glp_mip_status(lp);
        if (out.status == GLP_OPT || out.status == GLP_FEAS)
            for (int r = 1; r <= R; ++r)
                x[r] = glp_mip_col_val(lp, r);
    }
    glp_delete_prob(lp);
    glp_error_hook(nullptr, nullptr);
    // GLPK keeps an environment per thread: freed after every solve, so that a worker thread
    // that ends leaves nothing behind (the next solve makes a new one).
    glp_free_env();
    return out;
}

// A cover by the rows cheapest per column they add (cost: the objective), then without the
// rows others cover, the dearest dropped first. Ascending.
std::vector<int> GreedyCover(const CoverProblem& p, const std::vector<double>& objective)
{
    const int R = int(p.rows.size());
    std::vector<char> hit(size_t(p.columns), 0), taken(size_t(R), 0);
    std::vector<int> chosen;
    for (int left = p.columns; left > 0;) {
        int pick = -1;
        double ratio = 0;
        for (int r = 0; r < R; ++r) {
            if (taken[size_t(r)])
                continue;
            int k = 0;
            for (int c : p.rows[size_t(r)])
                k += !hit[size_t(c)];
            if (k > 0 && (pick < 0 || objective[size_t(r) + 1] / k < ratio)) {
                pick = r;
                ratio = objective[size_t(r) + 1] / k;
            }
        }
        taken[size_t(pick)] = 1;  // some row covers every column left (checked)
        chosen.push_back(pick);
        for (int c : p.rows[size_t(pick)])
            if (!hit[size_t(c)]) {
                hit[size_t(c)] = 1;
                --left;
            }
    }
    std::vector<int> count(size_t(p.columns), 0);
    for (int r : chosen)
        for (int c : p.rows[size_t(r)])
            ++count[size_t(c)];
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](int a, int b) { return objective[size_t(a) + 1] > objective[size_t(b) + 1]; });
    std::vector<int> kept;
    for (int r : chosen) {
        const auto& cols = p.rows[size_t(r)];
        if (std::all_of(cols.begin(), cols.end(), [&](int c) { return count[size_t(c)] > 1; }))
            for (int c : cols)
                --count[size_t(c)];
        else
            kept.push_back(r);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Whether the rows cover every column.
bool Covers(const CoverProblem& p, const std::vector<int>& rows)
{
    std::vector<char> hit(size_t(p.columns), 0);
    for (int r : rows) {
        if (r < 0 || r >= int(p.rows.size()))
            return false;
        for (int c : p.rows[size_t(r)])
            hit[size_t(c)] = 1;
    }
    return std::all_of(hit.begin(), hit.end(), [](char h) { return h != 0; });
}

}  // namespace

CoverResult SolveExactCover(const CoverProblem& problem)
{
    // The one budget, from here: building the problem counts too.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::clamp(problem.seconds, 0.0, 1e7)));
    const int R = int(problem.rows.size()), C = problem.columns;
    if (problem.literals.size() != problem.rows.size())
        throw std::invalid_argument("exact cover: a cost for every row");
    CoverResult result;
    if (C == 0) {
        result.found = result.proven = true;
        return result;
    }
    // GLPK's arrays are 1-based: element 0 is unused.
    std::vector<int> ia(1, 0), ja(1, 0);
    std::vector<char> covered(C, 0);
    for (int r = 0; r < R; ++r)
        for (int c : problem.rows[r]) {
            if (c < 0 || c >= C)
                throw std::invalid_argument("exact cover: a column out of range");
            ia.push_back(c + 1);
            ja.push_back(r + 1);
            covered[c] = 1;
        }
    for (int c = 0; c < C; ++c)
        if (!covered[c])
            throw std::invalid_argument("exact cover: a column no row covers");
    const double big = double(R) + 1;
    std::vector<double> ar(ia.size(), 1.0), objective(R + 1, 0.0), x(R + 1, 0.0), start(R + 1, 0.0);
    for (int r = 0; r < R; ++r)
        objective[r + 1] = std::max(problem.literals[r], 0) * big + 1;
    // The cover to start from: the caller's or the greedy one, the cheaper.
    auto cost = [&](const std::vector<int>& rows) {
        double sum = 0;
        for (int r : rows)
            sum += objective[size_t(r) + 1];
        return sum;
    };
    std::vector<int> first = GreedyCover(problem, objective);
    if (!problem.start.empty() && Covers(problem, problem.start)) {
        std::vector<int> given = problem.start;
        std::sort(given.begin(), given.end());
        given.erase(std::unique(given.begin(), given.end()), given.end());
        if (cost(given) < cost(first))
            first = std::move(given);
    }
    for (int r : first)
        start[size_t(r) + 1] = 1;

    Outcome out;
    {
        // GLPK serves one solve at a time; the time spent waiting for another one's end is not
        // taken from this one's budget.
        const auto asked = Clock::now();
        std::lock_guard<std::mutex> lock(glpkMutex);
        const auto waited = Clock::now() - asked;
        out = Run(R, C, int(ia.size()) - 1, ia.data(), ja.data(), ar.data(), objective.data(), start.data(),
                  deadline + waited, x.data());
    }
    if (out.fault)
        throw std::bad_alloc();  // GLPK fails on its own data only when memory runs out

    std::vector<int> theirs;
    if (out.status == GLP_OPT || out.status == GLP_FEAS)
        for (int r = 0; r < R; ++r)
            if (x[r + 1] > 0.5)
                theirs.push_back(r);
    const bool solved = !theirs.empty() && Covers(problem, theirs);
    result.found = true;
    result.chosen = solved && cost(theirs) <= cost(first) ? theirs : first;
    for (int r : result.chosen)
        result.literals += problem.literals[r];
    result.proven = solved && out.status == GLP_OPT;
    if (result.proven) {
        result.lowerBound = result.literals;
        return result;
    }
    // Not proven: the relaxation's optimum, or the best bound of the nodes left (no cover
    // cheaper than the incumbent was cut off), whichever is higher.
    double bound = out.lpSolved ? out.lpBound : 0;
    if (out.treeBounded)
        bound = std::max(bound, std::min(out.treeBound, cost(result.chosen)));
    if (bound > 0)
        result.lowerBound = std::min(result.literals,
                                     int(std::floor((bound - 1e-6 * std::max(1.0, bound)) / big)));
    return result;
}

}  // namespace method

namespace method {

std::mutex& GlpkMutex() { return glpkMutex; }

}  // namespace method
