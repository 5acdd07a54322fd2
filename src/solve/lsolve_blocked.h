// LSolve's elimination in blocked form: the same bits as lsolve_plain, with
// most of its work in the micro-kernels of kernels/gemm.h.
#ifndef ORVANE_SOLVE_LSOLVE_BLOCKED_H
#define ORVANE_SOLVE_LSOLVE_BLOCKED_H

#include <cstdint>

#include "kernels/path_table.h"

namespace orvane {

// How the blocked elimination cuts its work.
struct EliminationBlocking {
  std::int64_t steps;  // pivot steps per panel: the depth of a trailing update
  std::int64_t rows;   // rows of multipliers packed at once (rounded to whole tiles)
};

// The blocking of an n x n system on `k` (not Plain): panels as deep as
// this CPU's L2 allows and at most n/4 steps (powers of two), narrower still
// for very large n, so that the work block stays small beside W and within
// 4 MiB; the tuning's rows of multipliers packed at once.  Below the
// tuning's blocked_min_order the steps of lsolve_steps are faster: the
// panels' packing and their few rows factored one at a time cost more than
// the tiles win.
EliminationBlocking elimination_blocking(const Kernels &k, std::int64_t n);

// The doubles of the packed factors lsolve_blocked works in.
std::int64_t elimination_work_doubles(const KernelSet &set, std::int64_t n,
                                      const EliminationBlocking &shape);

// lsolve_plain's contract and result, bit for bit, refusals included.
// `work` holds elimination_work_doubles(set, n, shape) doubles.
bool lsolve_blocked(const KernelSet &set, const EliminationBlocking &shape, double *w,
                    std::int64_t n, std::int32_t *ord, double *b, double *x, double *work);

}  // namespace orvane

#endif
