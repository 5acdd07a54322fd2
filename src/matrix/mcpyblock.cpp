#include <cstring>

#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "matrix/transposes.h"
#include "reference/matrix.h"

using namespace orvane;

namespace {

// Column by column through the vector copy (memmove's bytes for a unit
// copy), where that cannot change the result: source and destination share
// nothing, or are the same block (each element then only replaces itself).
bool copy_columns(const Kernels &k, Alpha which, double alpha, const double *a,
                  std::int64_t lda, std::int64_t rows, std::int64_t cols, double *dest,
                  std::int64_t ldd) {
  if (k.plain() || rows * cols < k.tuning->matrix_fast_from) return false;
  const bool in_place = a == dest && lda == ldd;
  if (!in_place && !disjoint(a, block_bytes(rows, cols, lda), dest, block_bytes(rows, cols, ldd)))
    return false;
  for (std::int64_t c = 0; c < cols; ++c) {
    const double *from = a + lda * c;
    double *to = dest + ldd * c;
    if (which == Alpha::Unit) {
      std::memmove(to, from, static_cast<std::size_t>(rows) * sizeof(double));
    } else {
      k.set->stream.scale_copy(which, alpha, from, to, rows,
                               copy_streams(*k.tuning, from, to, rows));
    }
  }
  return true;
}

// Tiles transposed in registers, block by block, where the source and the
// destination share nothing; elsewhere the order decides the result.
bool transpose_block(const Kernels &k, Alpha which, double alpha, const double *a,
                     std::int64_t lda, std::int64_t rows, std::int64_t cols, double *dest,
                     std::int64_t ldd) {
  if (!transposes_apart(k, a, lda, rows, cols, dest, ldd)) return false;
  k.set->stream.transpose_copy(which, alpha, a, lda, rows, cols, dest, ldd,
                               transpose_streams(k, rows, cols));
  return true;
}

}  // namespace

// The dimension tests compare the signed dimensions as given; once they
// pass, any block that addresses an element has strides at least as large
// as its extents, so both strides are positive there.
void ORVANE_CALL MCpyBlock(const char *pcFlag, double dAlpha, const double *pdMat,
                           int32_t wDimS1, int32_t wNumR, int32_t wNumC,
                           double *pdDest, int32_t wDimD1) {
  switch (read_flag(pcFlag)) {
    case Flag::Plain:
      if (wNumR > wDimS1 || wNumR > wDimD1) {
        MsgErrore(ErrDimension);
        return;
      }
      if (!copy_columns(kernels(), alpha_case(dAlpha), dAlpha, pdMat, wDimS1, count_of(wNumR),
                        count_of(wNumC), pdDest, wDimD1))
        mcpyblock_plain(alpha_case(dAlpha), dAlpha, pdMat, wDimS1,
                        count_of(wNumR), count_of(wNumC), pdDest, wDimD1);
      break;
    case Flag::Transposed:
      if (wNumR > wDimS1 || wNumC > wDimD1) {
        MsgErrore(ErrDimension);
        return;
      }
      if (!transpose_block(kernels(), alpha_case(dAlpha), dAlpha, pdMat, wDimS1, count_of(wNumR),
                           count_of(wNumC), pdDest, wDimD1))
        mcpyblock_transposed_plain(alpha_case(dAlpha), dAlpha, pdMat, wDimS1,
                                   count_of(wNumR), count_of(wNumC), pdDest,
                                   wDimD1);
      break;
    case Flag::Invalid:
      MsgErrore(ErrFlag);
      break;
  }
}
