#include "ORVANE.h"
#include "frame/operand.h"
#include "platform/libm.h"
#include "solve_plain.h"

namespace orvane {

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

using namespace orvane;

void ORVANE_CALL VPolyVal(double *pdPoly, int32_t wGrado, double *pdTempi,
                          int32_t wDim, double *pdValori) {
  if (wGrado < 0) return;
  vpolyval_plain(pdPoly, wGrado, pdTempi, count_of(wDim), pdValori);
}
