#include "ORVANE.h"
#include "vector_plain.h"

using namespace orvane;

// Each column goes through VCpy, which applies its own cases to the column
// factor: a factor of exactly 1.0 or -1.0 (or NaN) copies pdVecA unscaled.
void ORVANE_CALL VProdT(double dAlpha, double *pdVecA, int32_t wDimA,
                        double *pdVecB, int32_t wDimB, double *MRes) {
  const Alpha which = alpha_case(dAlpha);
  const std::int64_t rows = count_of(wDimA);
  const std::int64_t cols = count_of(wDimB);
  for (std::int64_t i = 0; i < cols; ++i) {
    double f;
    store_scaled(which, dAlpha, &f, &pdVecB[i]);
    VCpy(f, pdVecA, MRes + i * rows, wDimA);
  }
}
