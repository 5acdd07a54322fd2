#include <limits>

#include "ORVANE.h"
#include "vector_plain.h"

namespace orvane {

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

using namespace orvane;

double ORVANE_CALL VNormMax(double *pdVec, int32_t wDim) {
  return vnormmax_plain(pdVec, count_of(wDim));
}
