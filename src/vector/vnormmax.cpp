#include <limits>

#include "ORVANE.h"
#include "kernels/stream.h"
#include "vector_plain.h"

namespace orvane {

// "not (m >= x)" keeps the first of equal values, takes a NaN when it meets
// one and lets the next element replace a NaN maximum.
double vnormmax_plain(const double *x, std::int64_t n) {
  if (n <= 0) return std::numeric_limits<double>::quiet_NaN();
  double m = x[0];
  for (std::int64_t i = 1; i < n; ++i)
    if (!(m >= x[i])) m = x[i];
  return m;
}

}  // namespace orvane

using namespace orvane;

namespace {

// Below this length the plain loop is as fast as the scan.
constexpr std::int64_t kScanFrom = 32;

}  // namespace

// The plain loop is one dependent compare a step; the vector scan compares
// many lanes at once and resolves ties and NaNs exactly (kernels/stream_body.h).
double ORVANE_CALL VNormMax(const double *pdVec, int32_t wDim) {
  const std::int64_t n = count_of(wDim);
  const Path path = kernel_path();
  if (path == Path::Plain || n < kScanFrom) return vnormmax_plain(pdVec, n);
  double m;
  ORVANE_ON_PATH(path, largest(pdVec, n, &m));
  return m;
}
