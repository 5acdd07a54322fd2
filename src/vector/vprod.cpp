#include "ORVANE.h"
#include "vector_plain.h"

namespace orvane {

double vprod_plain(const double *x, const double *y, std::int64_t n) {
  double s = 0.0;
  for (std::int64_t i = 0; i < n; ++i) s = y[i] * x[i] + s;
  return s;
}

}  // namespace orvane

using namespace orvane;

double ORVANE_CALL VProd(const double *pdVec, const double *pdDest, int32_t wDim) {
  return vprod_plain(pdVec, pdDest, count_of(wDim));
}
