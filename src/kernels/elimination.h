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

#include "kernels/cpu.h"

namespace orvane {

// A multiplier that takes part in its step: neither 0.0 nor NaN.
inline bool takes_part(double x) { return x < 0.0 || x > 0.0; }

// c(i,j) = c(i,j) - x(i,s)*u(s,j) for s = 0..k-1, skipped where x(i,s)
// does not take part; i < m, j < cols.
void masked_update(Path path, std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                   std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                   std::int64_t ldc);

// One row of W gathered into r: r[j] = r[j] - x[s*xinc]*u(s,j) for
// s = 0..k-1 and j < cols, every step whose multiplier does not take part
// skipped.
void row_update(Path path, std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                const double *u, std::int64_t ldu, double *r);

// out[j] = r[j] / d for j < cols.
void divide_row(Path path, std::int64_t cols, const double *r, double d, double *out);

// pivot_in_row(r, 1, count) of reference/solve.h: the offset of the first
// entry of largest magnitude, or -1 when none has a magnitude above 0.0.
std::int64_t pivot_search(Path path, const double *r, std::int64_t count);

// Whether every x(i,s), i < m, s < k, takes part.
bool all_take_part(Path path, std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx);

// One path's kernels of the elimination, for its table
// (kernels/path_table.cpp).
struct EliminationKernels {
  void (*masked_update)(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                        std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                        std::int64_t ldc);
  void (*row_update)(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                     const double *u, std::int64_t ldu, double *r);
  void (*divide_row)(std::int64_t cols, const double *r, double d, double *out);
  std::int64_t (*pivot_search)(const double *r, std::int64_t count);
  bool (*all_take_part)(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx);
};

// The instruction sets' versions, called through the functions above.
void masked_update_portable(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                            std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                            std::int64_t ldc);
void row_update_portable(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                         const double *u, std::int64_t ldu, double *r);
void divide_row_portable(std::int64_t cols, const double *r, double d, double *out);
std::int64_t pivot_search_portable(const double *r, std::int64_t count);
bool all_take_part_portable(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx);
void masked_update_sse2(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                        std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                        std::int64_t ldc);
void row_update_sse2(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                     const double *u, std::int64_t ldu, double *r);
void divide_row_sse2(std::int64_t cols, const double *r, double d, double *out);
std::int64_t pivot_search_sse2(const double *r, std::int64_t count);
bool all_take_part_sse2(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx);
void masked_update_avx2(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                        std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                        std::int64_t ldc);
void row_update_avx2(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                     const double *u, std::int64_t ldu, double *r);
void divide_row_avx2(std::int64_t cols, const double *r, double d, double *out);
std::int64_t pivot_search_avx2(const double *r, std::int64_t count);
bool all_take_part_avx2(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx);
void masked_update_avx512(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                          std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                          std::int64_t ldc);
void row_update_avx512(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                       const double *u, std::int64_t ldu, double *r);
void divide_row_avx512(std::int64_t cols, const double *r, double d, double *out);
std::int64_t pivot_search_avx512(const double *r, std::int64_t count);
bool all_take_part_avx512(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx);

}  // namespace orvane

#endif
