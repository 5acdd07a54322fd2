// The plain loop's elimination with its steps through the set's kernels,
// two at a time where two remain, so that each element below takes both
// while it is in a register.  The pivot row is kept in a row of its own,
// contiguous, where it is searched and divided in whole registers; the
// pass before stores it there as it updates the rows below (step_update's
// `first`).
//
// Why the bits stay the same.  Every element takes the same operations in
// the same order as in lsolve_plain; what changes is when.  For a pair of
// steps k, k+1: row k+1 takes step k first (into the pivot row), so that
// step k+1's pivot search sees it as the plain loop does; the rows below
// take step k only later, so step k+1's column exchange moves their
// elements before step k reaches them, and moves step k's factors u0 with
// them, which keeps each element paired with the factor of its column.
// Their multipliers of step k+1 (column k+1) then take step k, and last
// every element below takes both steps.
#include "solve/lsolve_steps.h"

#include "frame/operand.h"
#include "reference/solve.h"

namespace orvane {
namespace {

// Step k's pivot (row[j] = W(k, j) for j >= k): searched, its column
// exchanged with column k, and the rest of the row divided by it into u;
// false when row k has no pivot.
bool take_pivot(const KernelSet &set, double *w, std::int64_t n, std::int32_t *ord,
                std::int64_t k, double *row, double *u, double *pending, double *pivot) {
  const std::int64_t p = set.elimination.pivot_search(row + k, n - k);
  if (p < 0) return false;
  if (p > 0) {
    exchange_columns(set, w, n, ord, k, k + p);
    std::swap(row[k], row[k + p]);
    if (pending != nullptr) std::swap(pending[k], pending[k + p]);
  }
  *pivot = row[k];
  set.elimination.divide_row(n - k - 1, row + k + 1, *pivot, u + k + 1);
  return true;
}

}  // namespace

bool lsolve_steps(const KernelSet &set, double *w, std::int64_t n, std::int32_t *ord, double *b,
                  double *row, double *u, double *x) {
  // u holds the divided pivot rows of a pair: step k's from u[0], step
  // k+1's from u[n].
  double *u0 = u, *u1 = u + n;
  auto W = [w, n](std::int64_t r, std::int64_t c) -> double & { return w[r + n * c]; };
  for (std::int64_t c = 0; c < n; ++c) ord[c] = static_cast<std::int32_t>(c);
  for (std::int64_t j = 0; j < n; ++j) copy_bits(row + j, &W(0, j));
  std::int64_t k = 0;
  for (; k + 2 < n; k += 2) {
    double pivot0, pivot1;
    if (!take_pivot(set, w, n, ord, k, row, u0, nullptr, &pivot0)) return false;
    double ub[2] = {b[k] / pivot0, 0.0};
    // Row k+1 takes step k, into the pivot row.
    const double x1 = W(k + 1, k);
    for (std::int64_t j = k + 1; j < n; ++j) copy_bits(row + j, &W(k + 1, j));
    if (takes_part(x1)) {
      set.elimination.row_update(n - k - 1, 1, &x1, 1, u0 + k + 1, 0, row + k + 1);
      b[k + 1] = b[k + 1] - x1 * ub[0];
    }
    if (!take_pivot(set, w, n, ord, k + 1, row, u1, u0, &pivot1)) return false;
    ub[1] = b[k + 1] / pivot1;
    for (std::int64_t j = k + 1; j < n; ++j) copy_bits(&W(k + 1, j), row + j);
    // The rows below: their multipliers of step k+1 take step k, then
    // every element takes both steps.
    const std::int64_t below = n - k - 2;
    set.elimination.masked_update(below, 1, 1, &W(k + 2, k), n, u0 + k + 1, 1, &W(k + 2, k + 1),
                                  n);
    set.elimination.step_update(below, k + 2, below, 2, &W(k + 2, k), n, u0 + k + 2, u1 - u0,
                                ub, b + k + 2, &W(k + 2, k + 2), n, row + k + 2);
  }
  if (k + 1 < n) {  // the last step alone
    double pivot;
    if (!take_pivot(set, w, n, ord, k, row, u0, nullptr, &pivot)) return false;
    const double ub = b[k] / pivot;
    set.elimination.step_update(1, k + 1, 1, 1, &W(k + 1, k), n, u0 + k + 1, 0, &ub, b + k + 1,
                                &W(k + 1, k + 1), n, row + k + 1);
  }
  return substitute_back(w, n, ord, b, x);
}

}  // namespace orvane
