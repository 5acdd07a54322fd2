#include "ORVANE.h"
#include "kernels/stream.h"
#include "vector_plain.h"

namespace orvane {

void vsum_plain(Alpha which, double alpha, const double *a, double *b,
                std::int64_t n) {
  switch (which) {
    case Alpha::Unit:
      for (std::int64_t i = 0; i < n; ++i) b[i] = a[i] + b[i];
      break;
    case Alpha::NegatedUnit:
      for (std::int64_t i = 0; i < n; ++i) b[i] = b[i] - a[i];
      break;
    case Alpha::General:
      for (std::int64_t i = 0; i < n; ++i) b[i] = alpha * a[i] + b[i];
      break;
  }
}

}  // namespace orvane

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
