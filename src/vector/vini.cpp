#include "ORVANE.h"
#include "vector_plain.h"

namespace orvane {

void vini_plain(double *v, std::int64_t n, double first, double last) {
  if (same_or_unordered(first, last)) {
    for (std::int64_t i = 0; i < n; ++i) copy_bits(&v[i], &first);
    return;
  }
  const double step = n < 2 ? 0.0 : (last - first) / static_cast<double>(n - 1);
  for (std::int64_t i = 0; i < n; ++i)
    v[i] = static_cast<double>(i) * step + first;
}

}  // namespace orvane

using namespace orvane;

void ORVANE_CALL VIni(double *pdVet, int32_t wDim, double wFirst,
                      double wLast) {
  vini_plain(pdVet, count_of(wDim), wFirst, wLast);
}
