#include "ORVANE.h"
#include "kernels/path_table.h"
#include "reference/vector.h"

using namespace orvane;

// Both vectors are read and written, so the vector blocks keep the loop's
// result only where neither starts just after the other.
void ORVANE_CALL VSwap(double *pdVec, double *pdDest, int32_t wDim) {
  const std::int64_t n = count_of(wDim);
  const Kernels k = kernels();
  if (k.plain() || n < k.tuning->vector_fast_from || !forward_matches_loop(pdVec, pdDest, n) ||
      !forward_matches_loop(pdDest, pdVec, n)) {
    vswap_plain(pdVec, pdDest, n);
  } else {
    k.set->stream.swap_elements(pdVec, pdDest, n);
  }
}
