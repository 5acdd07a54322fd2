#include "reference/matrix.h"

#include <algorithm>

#include "frame/operand.h"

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

// a read column by column, b written with a stride of its row count (cols).
// There is no aliasing check: with a and b the same array the elements are
// read and written in this order.
void msum_transposed_plain(Alpha which, double alpha, const double *a,
                           std::int64_t rows, std::int64_t cols, double *b) {
  for (std::int64_t i = 0; i < cols; ++i) {
    for (std::int64_t j = 0; j < rows; ++j) {
      double *to = &b[i + cols * j];
      const double x = a[j + rows * i];
      switch (which) {
        case Alpha::Unit:
          *to = x + *to;
          break;
        case Alpha::NegatedUnit:
          *to = *to - x;
          break;
        case Alpha::General:
          *to = alpha * x + *to;
          break;
      }
    }
  }
}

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

// Whole columns of a, weighted by one element of b, are added into tmp, so
// a is only ever walked along its contiguous columns; each element still
// sums its terms in ascending k from 0.0, as a dot product would.  A zero
// weight is not skipped: 0 * Inf must still give NaN.
void mmmul_plain(double alpha, const double *a, std::int64_t rows,
                 std::int64_t inner, const double *b, std::int64_t cols,
                 double beta, double *dest, double *tmp) {
  // With no destination element nothing would use tmp or the weights read
  // from b, so a tall A with an empty B costs no pass over an unused column.
  if (rows == 0 || cols == 0) return;
  const bool overwrite = beta_overwrites(beta);
  std::fill(tmp, tmp + rows, 0.0);
  for (std::int64_t i = 0; i < cols; ++i) {
    for (std::int64_t k = 0; k < inner; ++k) {
      const double Coeff = b[k + inner * i];
      const double *column = a + rows * k;
      for (std::int64_t j = 0; j < rows; ++j) tmp[j] = column[j] * Coeff + tmp[j];
    }
    double *out = dest + rows * i;
    for (std::int64_t j = 0; j < rows; ++j) {
      store_product(alpha, tmp[j], overwrite, beta, &out[j]);
      tmp[j] = 0.0;
    }
  }
}

void mmmul_transposed_plain(double alpha, const double *a, std::int64_t inner,
                            std::int64_t acols, const double *b,
                            std::int64_t cols, double beta, double *dest) {
  const bool overwrite = beta_overwrites(beta);
  for (std::int64_t i = 0; i < cols; ++i) {
    const double *bcol = b + inner * i;
    for (std::int64_t j = 0; j < acols; ++j) {
      const double *acol = a + inner * j;
      double s = 0.0;
      for (std::int64_t k = 0; k < inner; ++k) s = acol[k] * bcol[k] + s;
      store_product(alpha, s, overwrite, beta, &dest[j + acols * i]);
    }
  }
}

}  // namespace orvane
