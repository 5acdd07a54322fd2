#include "ORVANE.h"
#include "platform/libm.h"
#include "vector_plain.h"

namespace orvane {

void vcos_plain(const double *x, std::int64_t n, double *y) {
  for (std::int64_t i = 0; i < n; ++i) y[i] = platform_cos(x[i]);
}

}  // namespace orvane

using namespace orvane;

void ORVANE_CALL VCos(double *pdVetX, int32_t wDim, double *pdVetY) {
  vcos_plain(pdVetX, count_of(wDim), pdVetY);
}
