#include <cstring>

#include "ORVANE.h"
#include "kernels/stream.h"
#include "vector_plain.h"

namespace orvane {

// Element by element, ascending: a destination that starts inside the
// source sees the values this loop has already written.
void vcpy_plain(Alpha which, double alpha, const double *x, double *y,
                std::int64_t n) {
  switch (which) {
    case Alpha::Unit:
      for (std::int64_t i = 0; i < n; ++i) copy_bits(&y[i], &x[i]);
      break;
    case Alpha::NegatedUnit:
      for (std::int64_t i = 0; i < n; ++i) store_negated(&y[i], &x[i]);
      break;
    case Alpha::General:
      for (std::int64_t i = 0; i < n; ++i) y[i] = alpha * x[i];
      break;
  }
}

}  // namespace orvane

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
