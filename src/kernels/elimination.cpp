// The elimination's loops in portable C++, and the choice of each path's.
#include "kernels/elimination.h"

#include "solve/solve_plain.h"

namespace orvane {
namespace {

void masked_update_portable(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                            std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                            std::int64_t ldc) {
  for (std::int64_t j = 0; j < cols; ++j) {
    double *cj = c + ldc * j;
    for (std::int64_t s = 0; s < k; ++s) {
      const double us = u[ldu * s + j];
      const double *xs = x + ldx * s;
      for (std::int64_t i = 0; i < m; ++i)
        if (takes_part(xs[i])) cj[i] = cj[i] - xs[i] * us;
    }
  }
}

void row_update_portable(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                         const double *u, std::int64_t ldu, double *r) {
  for (std::int64_t s = 0; s < k; ++s) {
    const double xs = x[s * xinc];
    if (!takes_part(xs)) continue;
    const double *us = u + ldu * s;
    for (std::int64_t j = 0; j < cols; ++j) r[j] = r[j] - xs * us[j];
  }
}

void divide_row_portable(std::int64_t cols, const double *r, double d, double *out) {
  for (std::int64_t j = 0; j < cols; ++j) out[j] = r[j] / d;
}

bool all_take_part_portable(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx) {
  bool all = true;
  for (std::int64_t s = 0; s < k; ++s)
    for (std::int64_t i = 0; i < m; ++i) all &= takes_part(x[i + ldx * s]);
  return all;
}

std::int64_t pivot_search_portable(const double *r, std::int64_t count) {
  return pivot_in_row(r, 1, count);
}

}  // namespace

#if defined(__x86_64__) || defined(__i386__)
#define ORVANE_ELIMINATION_X86(portable, sse2, avx2, avx512, ...) \
  switch (path) {                                                 \
    case Path::Sse2:                                              \
      return sse2(__VA_ARGS__);                                   \
    case Path::Avx2:                                              \
      return avx2(__VA_ARGS__);                                   \
    case Path::Avx512:                                            \
      return avx512(__VA_ARGS__);                                 \
    case Path::Plain:                                             \
    case Path::Portable:                                          \
      break;                                                      \
  }                                                               \
  return portable(__VA_ARGS__);
#else
#define ORVANE_ELIMINATION_X86(portable, sse2, avx2, avx512, ...) return portable(__VA_ARGS__);
#endif

void masked_update(Path path, std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                   std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                   std::int64_t ldc) {
  ORVANE_ELIMINATION_X86(masked_update_portable, masked_update_sse2, masked_update_avx2,
                         masked_update_avx512, m, cols, k, x, ldx, u, ldu, c, ldc)
}

void row_update(Path path, std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                const double *u, std::int64_t ldu, double *r) {
  ORVANE_ELIMINATION_X86(row_update_portable, row_update_sse2, row_update_avx2, row_update_avx512,
                         cols, k, x, xinc, u, ldu, r)
}

void divide_row(Path path, std::int64_t cols, const double *r, double d, double *out) {
  ORVANE_ELIMINATION_X86(divide_row_portable, divide_row_sse2, divide_row_avx2, divide_row_avx512,
                         cols, r, d, out)
}

std::int64_t pivot_search(Path path, const double *r, std::int64_t count) {
  ORVANE_ELIMINATION_X86(pivot_search_portable, pivot_search_sse2, pivot_search_avx2,
                         pivot_search_avx512, r, count)
}

bool all_take_part(Path path, std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx) {
  ORVANE_ELIMINATION_X86(all_take_part_portable, all_take_part_sse2, all_take_part_avx2,
                         all_take_part_avx512, m, k, x, ldx)
}

}  // namespace orvane
