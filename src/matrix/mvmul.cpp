#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "matrix_plain.h"

namespace orvane {

// Row i of a, read with stride rows.  An empty sum (cols == 0) still writes
// every y[i] by the dBeta rule.
void mvmul_plain(double alpha, const double *a, std::int64_t rows,
                 std::int64_t cols, const double *x, double beta, double *y) {
  const bool overwrite = beta_overwrites(beta);
  for (std::int64_t i = 0; i < rows; ++i) {
    double s = 0.0;
    for (std::int64_t j = 0; j < cols; ++j) s = a[i + rows * j] * x[j] + s;
    store_product(alpha, s, overwrite, beta, &y[i]);
  }
}

// Column i of a, read contiguously.
void mvmul_transposed_plain(double alpha, const double *a, std::int64_t rows,
                            std::int64_t cols, const double *x, double beta,
                            double *y) {
  const bool overwrite = beta_overwrites(beta);
  for (std::int64_t i = 0; i < cols; ++i) {
    const double *column = a + rows * i;
    double s = 0.0;
    for (std::int64_t j = 0; j < rows; ++j) s = column[j] * x[j] + s;
    store_product(alpha, s, overwrite, beta, &y[i]);
  }
}

}  // namespace orvane

using namespace orvane;

// A negative destination length writes nothing; a negative sum length is an
// empty sum.  pdDest is compared with pdVec only: pdMat may be anything.
void ORVANE_CALL MVMul(char *pcFlag, double dAlpha, double *pdMat,
                       int32_t wDimR, int32_t wDimC, double *pdVec,
                       double dBeta, double *pdDest) {
  if (pdDest == pdVec) {
    MsgErrore(ErrSameArray);
    return;
  }
  switch (read_flag(pcFlag)) {
    case Flag::Transposed:
      mvmul_transposed_plain(dAlpha, pdMat, count_of(wDimR), count_of(wDimC),
                             pdVec, dBeta, pdDest);
      break;
    case Flag::Plain:
      mvmul_plain(dAlpha, pdMat, count_of(wDimR), count_of(wDimC), pdVec,
                  dBeta, pdDest);
      break;
    case Flag::Invalid:
      MsgErrore(ErrFlag);
      break;
  }
}
