#include "reference.h"

#include <cstring>

#include "bits.h"

namespace orvane_reference {
namespace {

using orvane_test::bits;
using orvane_test::from_bits;

// NaN compares unordered, and an unordered comparison counts as equal.
bool is_unit(double alpha) { return !(alpha < 1.0 || alpha > 1.0); }
bool is_negated_unit(double alpha) { return !(alpha < -1.0 || alpha > -1.0); }
bool overwrites(double beta) { return !(beta < 0.0 || beta > 0.0); }

// The copied value of x: the same bits, the sign bit flipped, or alpha*x.
// Built from bits so that the comparison sees exactly what a copy must
// give, NaN payloads included.
std::uint64_t scaled_bits(double alpha, double x) {
  if (is_unit(alpha)) return bits(x);
  if (is_negated_unit(alpha)) return bits(x) ^ (std::uint64_t{1} << 63);
  return bits(alpha * x);
}

double updated(double alpha, double a, double b) {
  if (is_unit(alpha)) return a + b;
  if (is_negated_unit(alpha)) return b - a;
  return alpha * a + b;
}

double product_result(double alpha, double sum, double beta, double previous) {
  if (overwrites(beta)) return alpha * sum;
  return alpha * sum + beta * previous;
}

}  // namespace

void mini(double *m, std::int64_t rows, std::int64_t cols, const double *diag) {
  for (std::int64_t i = 0; i < rows * cols; ++i) m[i] = 0.0;
  for (std::int64_t k = 0; k * (rows + 1) < rows * cols; ++k) {
    const std::int64_t index = k * (rows + 1);
    m[index] = from_bits(bits(diag[index / rows]));
  }
}

void mcpy_block(char flag, double alpha, const double *a, std::int64_t lda,
                std::int64_t rows, std::int64_t cols, double *dest,
                std::int64_t ldd) {
  for (std::int64_t c = 0; c < cols; ++c) {
    for (std::int64_t r = 0; r < rows; ++r) {
      const std::uint64_t v = scaled_bits(alpha, a[r + lda * c]);
      const std::int64_t to = flag == 'N' ? r + ldd * c : c + ldd * r;
      std::memcpy(&dest[to], &v, sizeof v);
    }
  }
}

// A whole matrix is a block whose strides are its own row counts.
void mcpy(char flag, double alpha, const double *a, std::int64_t rows,
          std::int64_t cols, double *dest) {
  mcpy_block(flag, alpha, a, rows, rows, cols, dest, flag == 'N' ? rows : cols);
}

void msum(char flag, double alpha, const double *a, std::int64_t rows,
          std::int64_t cols, double *b) {
  for (std::int64_t c = 0; c < cols; ++c) {
    for (std::int64_t r = 0; r < rows; ++r) {
      double &to = flag == 'N' ? b[r + rows * c] : b[c + cols * r];
      to = updated(alpha, a[r + rows * c], to);
    }
  }
}

void mvmul(char flag, double alpha, const double *a, std::int64_t rows,
           std::int64_t cols, const double *x, double beta, double *y) {
  const std::int64_t outputs = flag == 'N' ? rows : cols;
  const std::int64_t terms = flag == 'N' ? cols : rows;
  for (std::int64_t i = 0; i < outputs; ++i) {
    double sum = 0.0;
    for (std::int64_t j = 0; j < terms; ++j) {
      const double element = flag == 'N' ? a[i + rows * j] : a[j + rows * i];
      sum = sum + element * x[j];
    }
    y[i] = product_result(alpha, sum, beta, y[i]);
  }
}

void mmmul(char flag, double alpha, const double *a, std::int64_t ar,
           std::int64_t ac, const double *b, std::int64_t bc, double beta,
           double *dest) {
  const std::int64_t out_rows = flag == 'N' ? ar : ac;
  const std::int64_t terms = flag == 'N' ? ac : ar;
  for (std::int64_t i = 0; i < bc; ++i) {
    for (std::int64_t j = 0; j < out_rows; ++j) {
      double sum = 0.0;
      for (std::int64_t k = 0; k < terms; ++k) {
        const double left = flag == 'N' ? a[j + ar * k] : a[k + ar * j];
        sum = sum + left * b[k + terms * i];
      }
      double &to = dest[j + out_rows * i];
      to = product_result(alpha, sum, beta, to);
    }
  }
}

}  // namespace orvane_reference
