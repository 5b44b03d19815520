#include "Glpk.h"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>

namespace method {

namespace {

// One solve at a time: GLPK keeps its environment (messages, error hook) per thread at best.
std::mutex glpkMutex;

using Clock = std::chrono::steady_clock;

// GLPK reports a fault (out of memory among them) through the hook, which must not return.
struct Escape {
    std::jmp_buf jump;
};
void OnGlpkError(void* info) { std::longjmp(static_cast<Escape*>(info)->jump, 1); }

// What the branch and cut's callback needs: the solution to start from, and where it keeps
// the bound of the nodes left.
struct Hooks {
    const double* start;  // 1-based, 0 or 1 a variable
    bool given = false;
    GlpkOutcome* out;
};

void Callback(glp_tree* tree, void* info)
{
    Hooks& h = *static_cast<Hooks*>(info);
    switch (glp_ios_reason(tree)) {
    case GLP_IHEUR:
        // The solution found before, once: an incumbent from the first node on, which prunes.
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

// Only plain data here: the error hook jumps out of GLPK past this frame's callees. One budget
// until `deadline` for both steps: the linear relaxation, then branch and cut from its basis.
GlpkOutcome Run(const GlpkProgram& p, Clock::time_point deadline, double* x)
{
    static thread_local Escape escape;
    GlpkOutcome out;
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
    glp_add_rows(lp, p.rows);
    glp_add_cols(lp, p.columns);
    for (int c = 1; c <= p.atLeastOne; ++c)
        glp_set_row_bnds(lp, c, GLP_LO, 1, 0);
    for (int c = p.atLeastOne + 1; c <= p.rows; ++c)
        glp_set_row_bnds(lp, c, GLP_UP, 0, 0);
    for (int v = 1; v <= p.columns; ++v) {
        glp_set_col_kind(lp, v, GLP_BV);
        glp_set_obj_coef(lp, v, p.objective[v]);
    }
    glp_load_matrix(lp, p.nonzeros, p.ia, p.ja, p.ar);

    // The linear relaxation: its optimum bounds the least cost, and its basis is where the
    // branch and cut begins (without the presolver, which would hide the variables from the
    // callback's starting solution).
    if (const int left = MsLeft(deadline); left > 0) {
        glp_smcp lpParm;
        glp_init_smcp(&lpParm);
        lpParm.msg_lev = GLP_MSG_OFF;
        lpParm.tm_lim = left;
        if (p.dualSimplex)
            lpParm.meth = GLP_DUALP;
        if (glp_simplex(lp, &lpParm) == 0 && glp_get_status(lp) == GLP_OPT) {
            out.lpSolved = true;
            out.lpBound = glp_get_obj_val(lp);
        }
    }
    if (const int left = MsLeft(deadline); out.lpSolved && left > 0) {
        Hooks hooks{p.start, false, &out};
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
        const int status = glp_mip_status(lp);
        out.found = status == GLP_OPT || status == GLP_FEAS;
        out.optimal = status == GLP_OPT;
        if (out.found)
            for (int v = 1; v <= p.columns; ++v)
                x[v] = glp_mip_col_val(lp, v);
    }
    glp_delete_prob(lp);
    glp_error_hook(nullptr, nullptr);
    // GLPK keeps an environment per thread: freed after every solve, so that a worker thread
    // that ends leaves nothing behind (the next solve makes a new one).
    glp_free_env();
    return out;
}

}  // namespace

std::mutex& GlpkMutex() { return glpkMutex; }

GlpkOutcome SolveGlpk(const GlpkProgram& program, Clock::time_point deadline, double* x)
{
    const auto asked = Clock::now();
    std::lock_guard<std::mutex> lock(glpkMutex);
    const auto waited = Clock::now() - asked;
    return Run(program, deadline + waited, x);
}

int GlpkLowerBound(const GlpkOutcome& out, double incumbent, int found, double big)
{
    double bound = out.lpSolved ? out.lpBound : 0;
    if (out.treeBounded)
        bound = std::max(bound, std::min(out.treeBound, incumbent));
    if (bound <= 0)
        return 0;
    return std::min(found, int(std::floor((bound - 1e-6 * std::max(1.0, bound)) / big)));
}

}  // namespace method
