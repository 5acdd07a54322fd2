// The plain loop's elimination with each step through the set's kernels.
// The pivot row is kept in a row of its own, contiguous, where it is
// searched and divided in whole registers; the step before stores it
// there as it updates the rows below (step_update's `first`).  Every
// element takes the same operations in the same order as in lsolve_plain:
// only the order of the elements within a step changes.
#include "solve/lsolve_steps.h"

#include "frame/operand.h"
#include "reference/solve.h"

namespace orvane {

bool lsolve_steps(const KernelSet &set, double *w, std::int64_t n, std::int32_t *ord, double *b,
                  double *row, double *u, double *x) {
  for (std::int64_t c = 0; c < n; ++c) ord[c] = static_cast<std::int32_t>(c);
  // row[j] = W(k, j) for j >= k, before step k's exchange.
  for (std::int64_t j = 0; j < n; ++j) copy_bits(row + j, w + n * j);
  for (std::int64_t k = 0; k + 1 < n; ++k) {
    const std::int64_t p = set.elimination.pivot_search(row + k, n - k);
    if (p < 0) return false;
    if (p > 0) {
      exchange_columns(set, w, n, ord, k, k + p);
      std::swap(row[k], row[k + p]);
    }
    const double pivot = row[k];
    const std::int64_t below = n - k - 1;
    set.elimination.divide_row(below, row + k + 1, pivot, u + k + 1);
    double *next = w + (k + 1) + n * k;  // W(k+1, k): the multipliers, then the rows below
    set.elimination.step_update(below, k + 1, below, next, u + k + 1, b[k] / pivot, b + k + 1,
                                next + n, n, row + k + 1);
  }
  return substitute_back(w, n, ord, b, x);
}

}  // namespace orvane
