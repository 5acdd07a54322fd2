#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "matrix_plain.h"

namespace orvane {

// Only the block's own rows of each destination column are written: the
// rest of a column beyond the block belongs to the caller's larger matrix.
void mcpyblock_plain(Alpha which, double alpha, const double *a,
                     std::int64_t lda, std::int64_t rows, std::int64_t cols,
                     double *dest, std::int64_t ldd) {
  for (std::int64_t c = 0; c < cols; ++c) {
    for (std::int64_t r = 0; r < rows; ++r) {
      store_scaled(which, alpha, &dest[r + ldd * c], &a[r + lda * c]);
    }
  }
}

// Source column c becomes destination row c.  Each element is read from
// memory when its turn comes, so with source and destination in one array
// the result is that of this loop order (an in-place square block is
// mirrored from below the diagonal, not transposed).
void mcpyblock_transposed_plain(Alpha which, double alpha, const double *a,
                                std::int64_t lda, std::int64_t rows,
                                std::int64_t cols, double *dest,
                                std::int64_t ldd) {
  for (std::int64_t c = 0; c < cols; ++c) {
    for (std::int64_t r = 0; r < rows; ++r) {
      store_scaled(which, alpha, &dest[c + ldd * r], &a[r + lda * c]);
    }
  }
}

}  // namespace orvane

using namespace orvane;

// The dimension tests compare the signed dimensions as given; once they
// pass, any block that addresses an element has strides at least as large
// as its extents, so both strides are positive there.
void ORVANE_CALL MCpyBlock(char *pcFlag, double dAlpha, double *pdMat,
                           int32_t wDimS1, int32_t wNumR, int32_t wNumC,
                           double *pdDest, int32_t wDimD1) {
  switch (read_flag(pcFlag)) {
    case Flag::Plain:
      if (wNumR > wDimS1 || wNumR > wDimD1) {
        MsgErrore(ErrDimension);
        return;
      }
      mcpyblock_plain(alpha_case(dAlpha), dAlpha, pdMat, wDimS1,
                      count_of(wNumR), count_of(wNumC), pdDest, wDimD1);
      break;
    case Flag::Transposed:
      if (wNumR > wDimS1 || wNumC > wDimD1) {
        MsgErrore(ErrDimension);
        return;
      }
      mcpyblock_transposed_plain(alpha_case(dAlpha), dAlpha, pdMat, wDimS1,
                                 count_of(wNumR), count_of(wNumC), pdDest,
                                 wDimD1);
      break;
    case Flag::Invalid:
      MsgErrore(ErrFlag);
      break;
  }
}
