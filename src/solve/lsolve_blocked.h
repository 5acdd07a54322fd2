// LSolve's elimination in blocked form: the same bits as lsolve_plain, with
// most of its work in the micro-kernels of kernels/gemm.h.
#ifndef ORVANE_SOLVE_LSOLVE_BLOCKED_H
#define ORVANE_SOLVE_LSOLVE_BLOCKED_H

#include <cstdint>

#include "kernels/cpu.h"

namespace orvane {

// How the blocked elimination cuts its work.
struct EliminationBlocking {
  std::int64_t steps;  // pivot steps per panel: the depth of a trailing update
  std::int64_t rows;   // rows of multipliers packed at once (rounded to whole tiles)
};

// Below this order the plain loop is as fast and needs no work block.
constexpr std::int64_t kBlockedMinOrder = 32;

// The blocking of an n x n system on `path` (not Plain): panels as deep as
// this CPU's L2 allows and at most n/4 steps (powers of two), narrower still for
// very large n, so that the work block stays small beside W and within
// 4 MiB.
EliminationBlocking elimination_blocking(Path path, std::int64_t n);

// The doubles of the one work block lsolve_blocked takes.
std::int64_t elimination_work_doubles(Path path, std::int64_t n, const EliminationBlocking &shape);

// lsolve_plain's contract and result, bit for bit, refusals included.
// `work` holds elimination_work_doubles(path, n, shape) doubles.
bool lsolve_blocked(Path path, const EliminationBlocking &shape, double *w, std::int64_t n,
                    std::int32_t *ord, double *b, double *x, double *work);

}  // namespace orvane

#endif
