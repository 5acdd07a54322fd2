// The loops of LSolve's blocked elimination beside the micro-kernel of
// kernels/gemm.h, for each instruction set.  Every path gives the bits of
// the plain loop: each element takes its steps one at a time in ascending
// order, as c - x*u with the product rounded first (no fused multiply-add),
// and a step whose multiplier x is 0.0 or NaN leaves the element as it is.
//
// Layouts: c(i,j) = c[i + ldc*j] and x(i,s) = x[i + ldx*s] (columns of W),
// u(s,j) = u[ldu*s + j] (the divided pivot rows of a panel, row by row).
#ifndef ORVANE_KERNELS_ELIMINATION_H
#define ORVANE_KERNELS_ELIMINATION_H

#include <cstdint>

#include "kernels/kernel_list.h"

namespace orvane {

// A multiplier that takes part in its step: neither 0.0 nor NaN.
inline bool takes_part(double x) { return x < 0.0 || x > 0.0; }

// The elimination's kernels every kernel set has:
//   masked_update  c(i,j) = c(i,j) - x(i,s)*u(s,j) for s = 0..k-1, skipped
//                  where x(i,s) does not take part; i < m, j < cols
//   row_update     one row of W gathered into r: r[j] = r[j] - x[s*xinc]*u(s,j)
//                  for s = 0..k-1 and j < cols, every step whose multiplier
//                  does not take part skipped
//   divide_row     out[j] = r[j] / d for j < cols
//   pivot_search   pivot_in_row(r, 1, count) of reference/solve.h: the
//                  offset of the first entry of largest magnitude, or -1
//                  when none has a magnitude above 0.0
//   all_take_part  whether every x(i,s), i < m, s < k, takes part
//   step_update    `steps` (1 or 2) whole steps of the plain loop, in
//                  order, on the m rows below their pivots: for each step
//                  s and each i < m whose x(i,s) takes part,
//                  c(i,j) = c(i,j) - x(i,s)*u(s,j) for j < cols and
//                  b[i] = b[i] - x(i,s)*ub[s]; then first[j] = c(0,j) for
//                  j < cols, the next pivot row as the steps leave it
//                  (m >= 1).  The `above` elements before each column of x
//                  and c, and before b, may be read, and those of b and c
//                  stored back as they were, so that the last few rows can
//                  be one whole register ending at row m - 1.
#define ORVANE_ELIMINATION_KERNELS(X)                                                        \
  X(void, masked_update,                                                                     \
    (std::int64_t m, std::int64_t cols, std::int64_t k, const double *x, std::int64_t ldx,   \
     const double *u, std::int64_t ldu, double *c, std::int64_t ldc))                        \
  X(void, row_update,                                                                        \
    (std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc, const double *u, \
     std::int64_t ldu, double *r))                                                           \
  X(void, divide_row, (std::int64_t cols, const double *r, double d, double *out))           \
  X(std::int64_t, pivot_search, (const double *r, std::int64_t count))                       \
  X(bool, all_take_part, (std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx))  \
  X(void, step_update,                                                                       \
    (std::int64_t m, std::int64_t above, std::int64_t cols, std::int64_t steps,               \
     const double *x, std::int64_t ldx, const double *u, std::int64_t ldu, const double *ub,  \
     double *b, double *c, std::int64_t ldc, double *first))

// One set's kernels of the elimination, for its table.
struct EliminationKernels {
  ORVANE_ELIMINATION_KERNELS(ORVANE_KERNEL_POINTER)
};

}  // namespace orvane

#endif
