/*
 * Dot product by the plain loop: {1, 2} with {3, 4} gives 11.
 */
#include "ORVANE.h"
#include "reference/vector.h"

using namespace orvane;

double ORVANE_CALL VProd(const double *pdVec, const double *pdDest, int32_t wDim) {
  return vprod_plain(pdVec, pdDest, count_of(wDim));
}
