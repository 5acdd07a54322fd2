#include "ORVANE.h"
#include "vector_plain.h"

namespace orvane {

void vswap_plain(double *x, double *y, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    double held;
    copy_bits(&held, &x[i]);
    copy_bits(&x[i], &y[i]);
    copy_bits(&y[i], &held);
  }
}

}  // namespace orvane

using namespace orvane;

void ORVANE_CALL VSwap(double *pdVec, double *pdDest, int32_t wDim) {
  vswap_plain(pdVec, pdDest, count_of(wDim));
}
