#include "ORVANE.h"
#include "kernels/path_table.h"
#include "reference/vector.h"

using namespace orvane;

// Vector blocks in ascending order: the loop's result wherever pdVetB does
// not start just after pdVetA.
void ORVANE_CALL VSum(double dAlpha, const double *pdVetA, int32_t wDim,
                      double *pdVetB) {
  const Alpha which = alpha_case(dAlpha);
  const std::int64_t n = count_of(wDim);
  const Kernels k = kernels();
  if (k.plain() || n < k.tuning->vector_fast_from || !forward_matches_loop(pdVetA, pdVetB, n)) {
    vsum_plain(which, dAlpha, pdVetA, pdVetB, n);
  } else {
    k.set->stream.scaled_add(which, dAlpha, pdVetA, pdVetB, n);
  }
}
