#include <cstring>

#include "ORVANE.h"
#include "kernels/stream.h"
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
  const Path path = kernel_path();
  if (path == Path::Plain || n < kVectorFastFrom || !forward_matches_loop(pdVec, pdDest, n)) {
    vcpy_plain(which, dAlpha, pdVec, pdDest, n);
  } else if (which == Alpha::Unit && n < kStreamFrom && moves_as_loop(pdVec, pdDest, n)) {
    std::memmove(pdDest, pdVec, static_cast<std::size_t>(n) * sizeof(double));
  } else {
    ORVANE_ON_PATH(path, scale_copy(which, dAlpha, pdVec, pdDest, n));
  }
}
