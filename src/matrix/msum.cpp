#include "ORVANE.h"
#include "frame/chunks.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "matrix/transposes.h"
#include "reference/matrix.h"

using namespace orvane;

void ORVANE_CALL MSum(const char *pcFlag, double dAlpha, const double *pdMatA,
                      int32_t wNumR, int32_t wNumC, double *pdMatB) {
  switch (read_flag(pcFlag)) {
    case Flag::Plain:
      // One vector update through VSum, in pieces VSum's length can hold.
      for_each_piece(count_of(wNumR, wNumC),
                     [&](std::int64_t start, std::int32_t length) {
                       VSum(dAlpha, pdMatA + start, length, pdMatB + start);
                     });
      break;
    case Flag::Transposed: {
      // Tiles transposed in registers, block by block; the plain loop where
      // the arrays overlap (the same array included), since there the order
      // decides the result.
      const std::int64_t rows = count_of(wNumR), cols = count_of(wNumC);
      const Alpha which = alpha_case(dAlpha);
      const Kernels k = kernels();
      if (transposes_apart(k, pdMatA, rows, rows, cols, pdMatB, cols)) {
        k.set->stream.transpose_add(which, dAlpha, pdMatA, rows, rows, cols, pdMatB, cols);
      } else {
        msum_transposed_plain(which, dAlpha, pdMatA, rows, cols, pdMatB);
      }
      break;
    }
    case Flag::Invalid:
      MsgErrore(ErrFlag);
      break;
  }
}
