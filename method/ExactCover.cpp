// The exact cover through GLPK: one binary variable a row, one constraint a column (the rows
// covering it sum to at least 1), the objective literals·(rows+1) + 1 a row, so that fewer
// literals always win and, among as many, fewer rows; branch and cut after the presolver. When
// time runs out, the linear relaxation gives the lower bound.
#include "ExactCover.h"

#include <glpk.h>

#include <algorithm>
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
    int status = GLP_UNDEF;
};

// Only plain data here: the error hook jumps out of GLPK past this frame's callees.
// x: 1-based, receives the cover found.
Outcome Run(int R, int C, int nonzeros, const int* ia, const int* ja, const double* ar, const double* objective,
            double seconds, double* x)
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

    const int limit = int(std::clamp(seconds * 1000, 1.0, 2e9));
    glp_iocp parm;
    glp_init_iocp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.presolve = GLP_ON;
    parm.tm_lim = limit;
    parm.gmi_cuts = parm.cov_cuts = parm.clq_cuts = parm.mir_cuts = GLP_ON;
    glp_intopt(lp, &parm);
    out.status = glp_mip_status(lp);
    if (out.status == GLP_OPT || out.status == GLP_FEAS)
        for (int r = 1; r <= R; ++r)
            x[r] = glp_mip_col_val(lp, r);
    if (out.status != GLP_OPT) {
        // Out of time: the linear relaxation bounds the least cost.
        glp_smcp lpParm;
        glp_init_smcp(&lpParm);
        lpParm.msg_lev = GLP_MSG_OFF;
        lpParm.presolve = GLP_ON;
        lpParm.tm_lim = limit;
        if (glp_simplex(lp, &lpParm) == 0 && glp_get_status(lp) == GLP_OPT) {
            out.lpSolved = true;
            out.lpBound = glp_get_obj_val(lp);
        }
    }
    glp_delete_prob(lp);
    glp_error_hook(nullptr, nullptr);
    // GLPK keeps an environment per thread: freed after every solve, so that a worker thread
    // that ends leaves nothing behind (the next solve makes a new one).
    glp_free_env();
    return out;
}

}  // namespace

CoverResult SolveExactCover(const CoverProblem& problem)
{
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
    std::vector<double> ar(ia.size(), 1.0), objective(R + 1, 0.0), x(R + 1, 0.0);
    for (int r = 0; r < R; ++r)
        objective[r + 1] = std::max(problem.literals[r], 0) * big + 1;

    Outcome out;
    {
        std::lock_guard<std::mutex> lock(glpkMutex);
        out = Run(R, C, int(ia.size()) - 1, ia.data(), ja.data(), ar.data(), objective.data(),
                  problem.seconds, x.data());
    }
    if (out.fault)
        throw std::bad_alloc();  // GLPK fails on its own data only when memory runs out

    if (out.status == GLP_OPT || out.status == GLP_FEAS) {
        std::vector<char> hit(C, 0);
        for (int r = 0; r < R; ++r)
            if (x[r + 1] > 0.5) {
                result.chosen.push_back(r);
                result.literals += problem.literals[r];
                for (int c : problem.rows[r])
                    hit[c] = 1;
            }
        result.found = std::all_of(hit.begin(), hit.end(), [](char h) { return h != 0; });
        if (!result.found)
            result.chosen.clear(), result.literals = 0;
    }
    result.proven = result.found && out.status == GLP_OPT;
    if (result.proven)
        result.lowerBound = result.literals;
    else if (out.lpSolved && out.lpBound > 0)
        result.lowerBound = int(std::floor((out.lpBound - 1e-6 * std::max(1.0, out.lpBound)) / big));
    return result;
}

}  // namespace method
