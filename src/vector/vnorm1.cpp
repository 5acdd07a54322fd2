/*
 * 1-norm by the plain loop at every length.
 */
#include "ORVANE.h"
#include "reference/vector.h"

using namespace orvane;

double ORVANE_CALL VNorm1(const double *pdVec, int32_t wDim) {
  return vnorm1_plain(pdVec, count_of(wDim));
}
