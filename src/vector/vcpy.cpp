#include "ORVANE.h"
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

void ORVANE_CALL VCpy(double dAlpha, double *pdVec, double *pdDest,
                      int32_t wDim) {
  vcpy_plain(alpha_case(dAlpha), dAlpha, pdVec, pdDest, count_of(wDim));
}
