#include "ORVANE.h"
#include "frame/operand.h"
#include "matrix_plain.h"

namespace orvane {

// One pass in storage order; iNew is the index of the next element on the
// stride rows + 1, which for matrices wider than tall + 1 keeps going past
// the diagonal and wraps into the top rows of later columns.
void mini_plain(double *m, std::int64_t rows, std::int64_t cols,
                const double *diag) {
  const std::int64_t count = rows * cols;
  std::int64_t iNew = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    if (i == iNew) {
      copy_bits(&m[i], &diag[i / rows]);
      iNew += rows + 1;
    } else {
      m[i] = 0.0;
    }
  }
}

}  // namespace orvane

using namespace orvane;

void ORVANE_CALL MIni(double *pdMat, int32_t wNumR, int32_t wNumC,
                      double *pdVet) {
  mini_plain(pdMat, count_of(wNumR), count_of(wNumC), pdVet);
}
