#include "ORVANE.h"
#include "kernels/path_table.h"
#include "reference/vector.h"

using namespace orvane;

// The plain loop is one dependent compare a step; the vector scan compares
// many lanes at once and resolves ties and NaNs exactly
// (kernels/stream_largest.h).  Short vectors take the plain loop, which is
// as fast there.
double ORVANE_CALL VNormMax(const double *pdVec, int32_t wDim) {
  const std::int64_t n = count_of(wDim);
  const Kernels k = kernels();
  if (k.plain() || n < k.tuning->scan_from) return vnormmax_plain(pdVec, n);
  double m;
  k.set->stream.largest(pdVec, n, &m);
  return m;
}
