#include "ORVANE.h"
#include "kernels/stream.h"
#include "reference/vector.h"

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
