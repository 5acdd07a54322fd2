/*
 * Hands the cosines to the plain loop whatever the kernel path.
 */
#include "ORVANE.h"
#include "reference/vector.h"

using namespace orvane;

void ORVANE_CALL VCos(const double *pdVetX, int32_t wDim, double *pdVetY) {
  vcos_plain(pdVetX, count_of(wDim), pdVetY);
}
