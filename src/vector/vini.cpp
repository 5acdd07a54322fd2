#include "ORVANE.h"
#include "kernels/path_table.h"
#include "reference/vector.h"

using namespace orvane;

// Only writes, so vector stores in any grouping give the same elements.
void ORVANE_CALL VIni(double *pdVet, int32_t wDim, double wFirst,
                      double wLast) {
  const std::int64_t n = count_of(wDim);
  const Kernels k = kernels();
  if (k.plain() || n < k.tuning->vector_fast_from) {
    vini_plain(pdVet, n, wFirst, wLast);
    return;
  }
  const bool streamed = n >= k.tuning->stream_from;
  if (same_or_unordered(wFirst, wLast))
    k.set->stream.fill_bits(pdVet, n, &wFirst, streamed);
  else
    k.set->stream.fill_steps(pdVet, n, vini_step(n, wFirst, wLast), wFirst, streamed);
}
