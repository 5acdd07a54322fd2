// The portable micro-kernel: the tile contract of kernels/gemm.h in plain
// C++, for the Portable path and as the reference shape of the others.
#include "kernels/gemm.h"

namespace orvane {

// The tile is held in locals across all k steps, as a vector kernel holds
// it in registers.
void tile_update_portable(Form form, std::int64_t k, const double *a,
                          const double *b, double *c, std::int64_t ldc) {
  constexpr int rows = kPortableTileRows, cols = kPortableTileCols;
  double t[cols][rows];
  for (int j = 0; j < cols; ++j)
    for (int r = 0; r < rows; ++r) t[j][r] = c[r + ldc * j];
  for (std::int64_t p = 0; p < k; ++p) {
    const double *ap = a + p * rows;
    const double *bp = b + p * cols;
    for (int j = 0; j < cols; ++j) {
      for (int r = 0; r < rows; ++r) {
        const double product = ap[r] * bp[j];
        t[j][r] = form == Form::Add ? product + t[j][r] : t[j][r] - product;
      }
    }
  }
  for (int j = 0; j < cols; ++j)
    for (int r = 0; r < rows; ++r) c[r + ldc * j] = t[j][r];
}

}  // namespace orvane
