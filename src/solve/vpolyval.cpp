/*
 * Evaluates a polynomial at wDim points.
 */
#include "ORVANE.h"
#include "frame/operand.h"
#include "reference/solve.h"

using namespace orvane;

void ORVANE_CALL VPolyVal(const double *pdPoly, int32_t wGrado, const double *pdTempi,
                          int32_t wDim, double *pdValori) {
  // A negative degree leaves pdValori untouched; degree 0 is still evaluated.
  if (wGrado < 0) return;
  vpolyval_plain(pdPoly, wGrado, pdTempi, count_of(wDim), pdValori);
}
