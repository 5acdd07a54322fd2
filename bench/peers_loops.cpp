// Plain C loops, in the order the contract fixes.  Built without
// contraction or reassociation (the project's flags), so the sums below
// stay one dependent addition per element.
#include <cstring>

#include "peers.h"

namespace peers {

double loop_dot(int n, const double *x, const double *y) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += x[i] * y[i];
  return s;
}

double loop_sum(int n, const double *x) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += x[i];
  return s;
}

double loop_max(int n, const double *x) {
  if (n <= 0) return __builtin_nan("");
  double m = x[0];
  // Takes a larger element, a NaN element, and anything after a NaN.
  for (int i = 1; i < n; ++i)
    if (!(x[i] <= m)) m = x[i];
  return m;
}

void loop_fill(int n, double first, double last, double *x) {
  const double step = n > 1 ? (last - first) / (n - 1) : 0.0;
  for (int i = 0; i < n; ++i) x[i] = i * step + first;
}

void loop_diagonal(int n, const double *v, double *m) {
  std::memset(m, 0, sizeof(double) * static_cast<std::size_t>(n) * n);
  for (int k = 0; k < n; ++k) m[k * (static_cast<std::size_t>(n) + 1)] = v[k];
}

}  // namespace peers
