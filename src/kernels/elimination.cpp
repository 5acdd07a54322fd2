// The elimination's loops in portable C++.
#include "kernels/sets.h"
#include "reference/solve.h"

namespace orvane {
namespace portable {

void masked_update(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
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

void row_update(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                const double *u, std::int64_t ldu, double *r) {
  for (std::int64_t s = 0; s < k; ++s) {
    const double xs = x[s * xinc];
    if (!takes_part(xs)) continue;
    const double *us = u + ldu * s;
    for (std::int64_t j = 0; j < cols; ++j) r[j] = r[j] - xs * us[j];
  }
}

void divide_row(std::int64_t cols, const double *r, double d, double *out) {
  for (std::int64_t j = 0; j < cols; ++j) out[j] = r[j] / d;
}

bool all_take_part(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx) {
  bool all = true;
  for (std::int64_t s = 0; s < k; ++s)
    for (std::int64_t i = 0; i < m; ++i) all &= takes_part(x[i + ldx * s]);
  return all;
}

std::int64_t pivot_search(const double *r, std::int64_t count) { return pivot_in_row(r, 1, count); }

void step_update(std::int64_t m, std::int64_t, std::int64_t cols, std::int64_t steps,
                 const double *x, std::int64_t ldx, const double *u, std::int64_t ldu,
                 const double *ub, double *b, double *c, std::int64_t ldc, double *first) {
  for (std::int64_t s = 0; s < steps; ++s) {
    const double *xs = x + ldx * s;
    masked_update(m, cols, 1, xs, ldx, u + ldu * s, ldu, c, ldc);
    for (std::int64_t i = 0; i < m; ++i)
      if (takes_part(xs[i])) b[i] = b[i] - xs[i] * ub[s];
  }
  for (std::int64_t j = 0; j < cols; ++j) first[j] = c[ldc * j];
}

}  // namespace portable
}  // namespace orvane
