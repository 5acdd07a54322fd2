#include "reference/solve.h"

#include <cmath>

#include "frame/operand.h"
#include "platform/libm.h"
#include "reference/vector.h"

namespace orvane {

bool lsolve_plain(double *w, std::int64_t n, std::int32_t *ord, double *b,
                  double *u, double *x) {
  auto W = [w, n](std::int64_t r, std::int64_t c) -> double & {
    return w[r + n * c];
  };
  for (std::int64_t c = 0; c < n; ++c) ord[c] = static_cast<std::int32_t>(c);

  for (std::int64_t k = 0; k + 1 < n; ++k) {
    // The pivot is searched along row k.
    const std::int64_t p = pivot_in_row(&W(k, k), n, n - k);
    if (p < 0) return false;
    if (p > 0) exchange_columns_plain(w, n, ord, k, k + p);
    // The pivot row divided once by the pivot, its largest entry, so that
    // every factor of the update is at most 1 in magnitude.  W's pivot row
    // itself stays as it is for the back substitution.
    const double pivot = W(k, k);
    for (std::int64_t j = k + 1; j < n; ++j) u[j] = W(k, j) / pivot;
    const double ub = b[k] / pivot;
    // A row whose entry under the pivot is 0.0 or NaN is left as it is,
    // with its b[i].
    for (std::int64_t i = k + 1; i < n; ++i) {
      const double xi = W(i, k);
      if (same_or_unordered(xi, 0.0)) continue;
      for (std::int64_t j = k + 1; j < n; ++j) W(i, j) = W(i, j) - xi * u[j];
      b[i] = b[i] - xi * ub;
    }
  }
  return substitute_back(w, n, ord, b, x);
}

std::int64_t pivot_in_row(const double *r, std::int64_t stride, std::int64_t count) {
  // Strictly greater: of equal magnitudes the leftmost stays, and a NaN
  // never compares greater.
  double t = 0.0;
  std::int64_t cL = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    const double a = std::fabs(r[stride * i]);
    if (a > t) {
      t = a;
      cL = i;
    }
  }
  return same_or_unordered(t, 0.0) ? -1 : cL;
}

void exchange_columns_plain(double *w, std::int64_t n, std::int32_t *ord,
                            std::int64_t k, std::int64_t cL) {
  const std::int32_t o = ord[k];
  ord[k] = ord[cL];
  ord[cL] = o;
  vswap_plain(w + n * k, w + n * cL, n);
}

bool substitute_back(const double *w, std::int64_t n, const std::int32_t *ord,
                     double *b, double *x) {
  auto W = [w, n](std::int64_t r, std::int64_t c) { return w[r + n * c]; };
  if (same_or_unordered(W(n - 1, n - 1), 0.0)) return false;
  // In place: b[j] for j > i already holds the solution.
  for (std::int64_t i = n - 1; i >= 0; --i) {
    double s = 0.0;
    for (std::int64_t j = i + 1; j < n; ++j) s = W(i, j) * b[j] + s;
    b[i] = (b[i] - s) / W(i, i);
  }
  for (std::int64_t c = 0; c < n; ++c) copy_bits(&x[ord[c]], &b[c]);
  return true;
}

void polyfit_powers_plain(const double *t, std::int64_t rows,
                          std::int32_t degree, double *a) {
  for (std::int32_t i = 0; i < degree; ++i) {
    const double exponent = static_cast<double>(degree - i);
    double *column = a + rows * i;
    for (std::int64_t j = 0; j < rows; ++j) column[j] = platform_pow(t[j], exponent);
  }
  // The constant column is 1.0 exactly, without asking pow for t^0.
  double *ones = a + rows * std::int64_t{degree};
  for (std::int64_t j = 0; j < rows; ++j) ones[j] = 1.0;
}

// Each power afresh from pow, no nested evaluation: a skipped zero
// coefficient then also skips its power, so 0 x infinity never arises.
void vpolyval_plain(const double *poly, std::int32_t degree, const double *t,
                    std::int64_t n, double *values) {
  for (std::int64_t i = 0; i < n; ++i) {
    const double x = t[i];
    double v = poly[degree];
    for (std::int32_t j = 0; j < degree; ++j) {
      if (same_or_unordered(poly[j], 0.0)) continue;
      v = platform_pow(x, static_cast<double>(degree - j)) * poly[j] + v;
    }
    values[i] = v;
  }
}

}  // namespace orvane
