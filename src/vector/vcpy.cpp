#include <cstring>

#include "ORVANE.h"
#include "kernels/path_table.h"
#include "reference/vector.h"

using namespace orvane;

// The fast copies run forward in vector blocks (a unit copy that fits in the
// caches is memmove's bytes; a longer one streams past them), which gives
// the loop's result wherever the destination does not start just after the
// source; there the plain loop propagates the values.
void ORVANE_CALL VCpy(double dAlpha, const double *pdVec, double *pdDest,
                      int32_t wDim) {
  const Alpha which = alpha_case(dAlpha);
  const std::int64_t n = count_of(wDim);
  const Kernels k = kernels();
  if (k.plain() || n < k.tuning->vector_fast_from || !forward_matches_loop(pdVec, pdDest, n)) {
    vcpy_plain(which, dAlpha, pdVec, pdDest, n);
  } else if (which == Alpha::Unit && n < k.tuning->stream_from && moves_as_loop(pdVec, pdDest, n)) {
    std::memmove(pdDest, pdVec, static_cast<std::size_t>(n) * sizeof(double));
  } else {
    k.set->stream.scale_copy(which, dAlpha, pdVec, pdDest, n,
                             copy_streams(*k.tuning, pdVec, pdDest, n));
  }
}
