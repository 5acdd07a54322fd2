#include "ORVANE.h"
#include "kernels/stream.h"
#include "reference/vector.h"

using namespace orvane;

// Only writes, so vector stores in any grouping give the same elements.
void ORVANE_CALL VIni(double *pdVet, int32_t wDim, double wFirst,
                      double wLast) {
  const std::int64_t n = count_of(wDim);
  const Path path = kernel_path();
  if (path == Path::Plain || n < kVectorFastFrom) {
    vini_plain(pdVet, n, wFirst, wLast);
  } else if (same_or_unordered(wFirst, wLast)) {
    ORVANE_ON_PATH(path, fill_bits(pdVet, n, &wFirst));
  } else {
    ORVANE_ON_PATH(path, fill_steps(pdVet, n, vini_step(n, wFirst, wLast), wFirst));
  }
}
