#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "frame/overlap.h"
#include "kernels/path_table.h"
#include "reference/matrix.h"

using namespace orvane;

namespace {

// The fast kernels write each destination element only after all of a
// block's sums are done, so they need a destination that shares nothing
// with the matrix or the vector; the plain loop, which stores each element
// as soon as its sum is done, covers the rest.
bool fast_products(const Kernels &k, std::int64_t rows, std::int64_t cols, const double *a,
                   const double *x, std::int64_t x_count, const double *y, std::int64_t y_count) {
  if (k.plain() || rows == 0 || cols == 0 || rows * cols < k.tuning->matrix_fast_from)
    return false;
  const std::int64_t y_bytes = y_count * static_cast<std::int64_t>(sizeof(double));
  return disjoint(y, y_bytes, a, block_bytes(rows, cols, rows)) &&
         disjoint(y, y_bytes, x, x_count * static_cast<std::int64_t>(sizeof(double)));
}

}  // namespace

// A negative destination length writes nothing; a negative sum length is an
// empty sum.  pdDest is compared with pdVec only: pdMat may be anything.
void ORVANE_CALL MVMul(const char *pcFlag, double dAlpha, const double *pdMat,
                       int32_t wDimR, int32_t wDimC, const double *pdVec,
                       double dBeta, double *pdDest) {
  if (pdDest == pdVec) {
    MsgErrore(ErrSameArray);
    return;
  }
  const std::int64_t rows = count_of(wDimR), cols = count_of(wDimC);
  const Kernels k = kernels();
  switch (read_flag(pcFlag)) {
    case Flag::Transposed:
      if (fast_products(k, rows, cols, pdMat, pdVec, rows, pdDest, cols)) {
        k.set->stream.mvmul_columns(dAlpha, pdMat, rows, cols, pdVec, dBeta, pdDest);
      } else {
        mvmul_transposed_plain(dAlpha, pdMat, rows, cols, pdVec, dBeta, pdDest);
      }
      break;
    case Flag::Plain:
      if (fast_products(k, rows, cols, pdMat, pdVec, cols, pdDest, rows)) {
        k.set->stream.mvmul_rows(dAlpha, pdMat, rows, cols, pdVec, dBeta, pdDest);
      } else {
        mvmul_plain(dAlpha, pdMat, rows, cols, pdVec, dBeta, pdDest);
      }
      break;
    case Flag::Invalid:
      MsgErrore(ErrFlag);
      break;
  }
}
