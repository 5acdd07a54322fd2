#include "ORVANE.h"
#include "frame/chunks.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "matrix/transposes.h"
#include "reference/matrix.h"

using namespace orvane;

void ORVANE_CALL MCpy(const char *pcFlag, double dAlpha, const double *pdMat,
                      int32_t wDim1, int32_t wDim2, double *pdDest) {
  if (pdDest == pdMat) {
    MsgErrore(ErrSameArray);
    return;
  }
  switch (read_flag(pcFlag)) {
    case Flag::Plain:
      for_each_piece(count_of(wDim1, wDim2),
                     [&](std::int64_t start, std::int32_t length) {
                       VCpy(dAlpha, pdMat + start, pdDest + start, length);
                     });
      break;
    case Flag::Transposed: {
      // Tiles transposed in registers, block by block; the plain loop where
      // the arrays overlap, since there the order decides the result.
      const std::int64_t rows = count_of(wDim1), cols = count_of(wDim2);
      const Alpha which = alpha_case(dAlpha);
      const Kernels k = kernels();
      if (transposes_apart(k, pdMat, rows, rows, cols, pdDest, cols)) {
        k.set->stream.transpose_copy(which, dAlpha, pdMat, rows, rows, cols, pdDest, cols,
                                     transpose_streams(k, rows, cols));
      } else {
        mcpy_transposed_plain(which, dAlpha, pdMat, rows, cols, pdDest);
      }
      break;
    }
    case Flag::Invalid:
      MsgErrore(ErrFlag);
      break;
  }
}
