#include "ORVANE.h"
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

void ORVANE_CALL VSum(double dAlpha, double *pdVetA, int32_t wDim,
                      double *pdVetB) {
  vsum_plain(alpha_case(dAlpha), dAlpha, pdVetA, pdVetB, count_of(wDim));
}
