#include "ORVANE.h"
#include "frame/chunks.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "matrix_plain.h"

namespace orvane {

// The transposed copy: source read column by column, destination written
// with a stride of its row count (wDim2).
void mcpy_transposed_plain(Alpha which, double alpha, const double *a,
                           std::int64_t rows, std::int64_t cols, double *dest) {
  for (std::int64_t i = 0; i < cols; ++i) {
    const double *column = a + i * rows;
    for (std::int64_t j = 0; j < rows; ++j)
      store_scaled(which, alpha, &dest[i + cols * j], &column[j]);
  }
}

}  // namespace orvane

using namespace orvane;

void ORVANE_CALL MCpy(char *pcFlag, double dAlpha, double *pdMat, int32_t wDim1,
                      int32_t wDim2, double *pdDest) {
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
    case Flag::Transposed:
      mcpy_transposed_plain(alpha_case(dAlpha), dAlpha, pdMat,
                            count_of(wDim1), count_of(wDim2), pdDest);
      break;
    case Flag::Invalid:
      MsgErrore(ErrFlag);
      break;
  }
}
