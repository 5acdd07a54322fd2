#include "reference/vector.h"

#include <limits>

#include "frame/operand.h"
#include "platform/libm.h"

namespace orvane {

void vini_plain(double *v, std::int64_t n, double first, double last) {
  if (same_or_unordered(first, last)) {
    for (std::int64_t i = 0; i < n; ++i) copy_bits(&v[i], &first);
    return;
  }
  const double step = vini_step(n, first, last);
  for (std::int64_t i = 0; i < n; ++i)
    v[i] = static_cast<double>(i) * step + first;
}

// Element by element, ascending: a destination that starts inside the
// source sees the values this loop has already written.
void vcpy_plain(Alpha which, double alpha, const double *x, double *y,
                std::int64_t n) {
  switch (which) {
    case Alpha::Unit:
      for (std::int64_t i = 0; i < n; ++i) copy_bits(&y[i], &x[i]);
      break;
    case Alpha::NegatedUnit:
      for (std::int64_t i = 0; i < n; ++i) store_negated(&y[i], &x[i]);
      break;
    case Alpha::General:
      for (std::int64_t i = 0; i < n; ++i) y[i] = alpha * x[i];
      break;
  }
}

void vswap_plain(double *x, double *y, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    double held;
    copy_bits(&held, &x[i]);
    copy_bits(&x[i], &y[i]);
    copy_bits(&y[i], &held);
  }
}

void vsum_plain(Alpha which, double alpha, const double *a, double *b,
                std::int64_t n) {
  switch (which) {
    case Alpha::Unit:
      for (std::int64_t i = 0; i < n; ++i) b[i] = a[i] + b[i];
      break;
    case Alpha::NegatedUnit:
      for (std::int64_t i = 0; i < n; ++i) b[i] = b[i] - a[i];
      break;
    case Alpha::General:
      for (std::int64_t i = 0; i < n; ++i) b[i] = alpha * a[i] + b[i];
      break;
  }
}

void vsin_plain(const double *x, std::int64_t n, double *y) {
  for (std::int64_t i = 0; i < n; ++i) y[i] = platform_sin(x[i]);
}

void vcos_plain(const double *x, std::int64_t n, double *y) {
  for (std::int64_t i = 0; i < n; ++i) y[i] = platform_cos(x[i]);
}

double vprod_plain(const double *x, const double *y, std::int64_t n) {
  double s = 0.0;
  for (std::int64_t i = 0; i < n; ++i) s = y[i] * x[i] + s;
  return s;
}

// The signed sum: no absolute values, so (1, -1) gives 0.
double vnorm1_plain(const double *x, std::int64_t n) {
  double s = 0.0;
  for (std::int64_t i = 0; i < n; ++i) s = x[i] + s;
  return s;
}

// "not (m >= x)" keeps the first of equal values, takes a NaN when it meets
// one and lets the next element replace a NaN maximum.
double vnormmax_plain(const double *x, std::int64_t n) {
  if (n <= 0) return std::numeric_limits<double>::quiet_NaN();
  double m = x[0];
  for (std::int64_t i = 1; i < n; ++i)
    if (!(m >= x[i])) m = x[i];
  return m;
}

}  // namespace orvane
