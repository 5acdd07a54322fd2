#include "ORVANE.h"
#include "vector_plain.h"

namespace orvane {

// The signed sum: no absolute values, so (1, -1) gives 0.
double vnorm1_plain(const double *x, std::int64_t n) {
  double s = 0.0;
  for (std::int64_t i = 0; i < n; ++i) s = x[i] + s;
  return s;
}

}  // namespace orvane

using namespace orvane;

double ORVANE_CALL VNorm1(const double *pdVec, int32_t wDim) {
  return vnorm1_plain(pdVec, count_of(wDim));
}
