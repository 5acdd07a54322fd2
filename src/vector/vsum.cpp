#include "ORVANE.h"
#include "kernels/stream.h"
#include "reference/vector.h"

using namespace orvane;

// Vector blocks in ascending order: the loop's result wherever pdVetB does
// not start just after pdVetA.
void ORVANE_CALL VSum(double dAlpha, const double *pdVetA, int32_t wDim,
                      double *pdVetB) {
  const Alpha which = alpha_case(dAlpha);
  const std::int64_t n = count_of(wDim);
  const Path path = kernel_path();
  if (path == Path::Plain || n < kVectorFastFrom || !forward_matches_loop(pdVetA, pdVetB, n)) {
    vsum_plain(which, dAlpha, pdVetA, pdVetB, n);
  } else {
    ORVANE_ON_PATH(path, scaled_add(which, dAlpha, pdVetA, pdVetB, n));
  }
}
