#include "ORVANE.h"
#include "kernels/stream.h"
#include "vector_plain.h"

namespace orvane {

void vini_plain(double *v, std::int64_t n, double first, double last) {
  if (same_or_unordered(first, last)) {
    for (std::int64_t i = 0; i < n; ++i) copy_bits(&v[i], &first);
    return;
  }
  const double step = vini_step(n, first, last);
  for (std::int64_t i = 0; i < n; ++i)
    v[i] = static_cast<double>(i) * step + first;
}

}  // namespace orvane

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
