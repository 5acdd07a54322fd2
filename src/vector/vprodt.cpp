#include <cstdint>

#include "ORVANE.h"
#include "kernels/path_table.h"
#include "reference/vector.h"

using namespace orvane;

// Each column goes through VCpy, which applies its own cases to the column
// factor: a factor of exactly 1.0 or -1.0 (or NaN) copies pdVecA unscaled.
// A result too large for the caches, sharing nothing with either vector, is
// written past them instead, column by column: each column alone is shorter
// than VCpy's streaming length, but plain stores into a result that does
// not fit would first read every line they write.
void ORVANE_CALL VProdT(double dAlpha, const double *pdVecA, int32_t wDimA,
                        const double *pdVecB, int32_t wDimB, double *MRes) {
  const Alpha which = alpha_case(dAlpha);
  const std::int64_t rows = count_of(wDimA);
  const std::int64_t cols = count_of(wDimB);
  const std::int64_t bytes = static_cast<std::int64_t>(sizeof(double));
  const Kernels k = kernels();
  const bool stream = !k.plain() && rows >= k.tuning->vector_fast_from &&
                      rows * cols >= k.tuning->stream_from &&
                      reinterpret_cast<std::uintptr_t>(MRes) % sizeof(double) == 0 &&
                      disjoint(MRes, bytes * rows * cols, pdVecA, bytes * rows) &&
                      disjoint(MRes, bytes * rows * cols, pdVecB, bytes * cols);
  for (std::int64_t i = 0; i < cols; ++i) {
    double f;
    store_scaled(which, dAlpha, &f, &pdVecB[i]);
    if (stream)
      k.set->stream.scale_copy(alpha_case(f), f, pdVecA, MRes + i * rows, rows, true);
    else
      VCpy(f, pdVecA, MRes + i * rows, wDimA);
  }
}
