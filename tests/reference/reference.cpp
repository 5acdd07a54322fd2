/*
 * Plain-loop matrix fills, copies, updates and products, a linear solver and a polynomial fit, all
 * on column-major arrays. Small helpers decide which special case a scale factor falls into, and
 * the loops apply that choice element by element. The fit builds a matrix of powers and hands it
 * to the solver, going through the two product routines first when there are more points than
 * coefficients. Results are meant to be compared by bits, so the order of additions and the
 * special cases are part of the result.
 */
#include "reference.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "bits.h"

namespace orvane_reference {
namespace {

using orvane_test::bits;
using orvane_test::from_bits;

// NaN compares unordered, and an unordered comparison counts as equal.
bool is_unit(double alpha) { return !(alpha < 1.0 || alpha > 1.0); }
bool is_negated_unit(double alpha) { return !(alpha < -1.0 || alpha > -1.0); }
// True for 0.0, -0.0 and NaN alike, so a NaN beta discards the old value instead of spreading.
bool overwrites(double beta) { return !(beta < 0.0 || beta > 0.0); }

// The copied value of x: the same bits, the sign bit flipped, or alpha*x.
// Built from bits so that the comparison sees exactly what a copy must
// give, NaN payloads included.
std::uint64_t scaled_bits(double alpha, double x) {
  // A NaN alpha passes both unit tests, so asking for +1 first is what makes it a plain copy and
  // not a sign flip.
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
  // Adding 0.0 * previous instead would let an old NaN or infinity into the result.
  if (overwrites(beta)) return alpha * sum;
  return alpha * sum + beta * previous;
}

// 0.0, -0.0 and NaN: the entries that count as zero in the elimination.
bool zero_or_nan(double v) { return !(v < 0.0 || v > 0.0); }

}  // namespace

void mini(double *m, std::int64_t rows, std::int64_t cols, const double *diag) {
  for (std::int64_t i = 0; i < rows * cols; ++i) m[i] = 0.0;
  // In a wide matrix the diagonal wraps: rows = 2, cols = 5 sets indices 0, 3, 6 and 9, taking
  // diag[0], diag[1], diag[3] and diag[4].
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
      // Stored as bytes, so no floating-point operation can alter a NaN's payload.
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
    // With no terms the sum stays 0.0, and alpha and beta still apply to it.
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

// Eliminates row by row, pivoting over columns, so a swap renumbers unknowns and leaves rhs alone.
// For rows (1, 2), (3, 4) and b = (5, 6) the 2 is the pivot, order becomes (1, 0), the solution is
// (4.5, -4), and x receives (-4, 4.5).
bool lsolve(char flag, const double *a, std::int64_t n, const double *b,
            double *x) {
  // The working matrix held as rows, since the pivot search and the update
  // walk rows: w[r][c] is W(r, c).
  std::vector<std::vector<double>> w(n, std::vector<double>(n));
  for (std::int64_t r = 0; r < n; ++r)
    for (std::int64_t c = 0; c < n; ++c)
      w[r][c] = flag == 'N' ? a[r + n * c] : a[c + n * r];
  std::vector<double> rhs(b, b + n);
  std::vector<std::int64_t> order(n);
  for (std::int64_t c = 0; c < n; ++c) order[c] = c;

  std::vector<double> u(n);
  for (std::int64_t k = 0; k + 1 < n; ++k) {
    std::vector<double> &pivot_row = w[k];
    double largest = 0.0;
    std::int64_t pick = k;
    for (std::int64_t c = k; c < n; ++c) {
      // The strict comparison keeps the first of equal candidates and passes over NaNs; a row of
      // only zeros and NaNs leaves largest at 0.0.
      if (std::fabs(pivot_row[c]) > largest) {
        largest = std::fabs(pivot_row[c]);
        pick = c;
      }
    }
    if (zero_or_nan(largest)) return false;
    if (pick != k) {
      std::swap(order[k], order[pick]);
      // Finished rows are swapped too, because back substitution reads their entries in the final
      // column order.
      for (std::vector<double> &row : w) std::swap(row[k], row[pick]);
    }
    for (std::int64_t j = k + 1; j < n; ++j) u[j] = pivot_row[j] / pivot_row[k];
    const double u_b = rhs[k] / pivot_row[k];
    for (std::int64_t i = k + 1; i < n; ++i) {
      std::vector<double> &row = w[i];
      const double factor = row[k];
      // A NaN factor also leaves its row unchanged. Column k is not cleared below the pivot, as
      // nothing reads it again.
      if (zero_or_nan(factor)) continue;
      for (std::int64_t j = k + 1; j < n; ++j) row[j] = row[j] - factor * u[j];
      rhs[i] = rhs[i] - factor * u_b;
    }
  }
  // The loop above stops before the last row, so its pivot is tested here.
  if (zero_or_nan(w[n - 1][n - 1])) return false;

  std::vector<double> solution(n);
  for (std::int64_t i = n - 1; i >= 0; --i) {
    double s = 0.0;
    for (std::int64_t j = i + 1; j < n; ++j) s = w[i][j] * solution[j] + s;
    // The pivot rows were kept unscaled (only u and u_b were divided), hence this division.
    solution[i] = (rhs[i] - s) / w[i][i];
  }
  for (std::int64_t c = 0; c < n; ++c) x[order[c]] = solution[c];
  return true;
}

bool lpolyfit(const double *t, const double *y, std::int64_t points,
              std::int32_t degree, double *poly) {
  const std::int64_t n = std::int64_t{degree} + 1;
  // The matrix of powers, points x n, highest power first.
  std::vector<double> powers(points * n);
  for (std::int64_t i = 0; i < n; ++i) {
    for (std::int64_t j = 0; j < points; ++j) {
      powers[j + points * i] =
          i == degree ? 1.0 : std::pow(t[j], static_cast<double>(degree - i));
    }
  }
  if (points == n) return lsolve('N', powers.data(), n, y, poly);
  // Normal equations: t = (0, 1, 2), y = (1, 3, 5) and degree 1 give the matrix (5, 3; 3, 3) and
  // right side (13, 9), so slope 2 and constant 1.
  std::vector<double> normal(n * n), rhs(n);
  mmmul('T', 1.0, powers.data(), points, n, powers.data(), n, 0.0, normal.data());
  mvmul('T', 1.0, powers.data(), points, n, y, 0.0, rhs.data());
  return lsolve('N', normal.data(), n, rhs.data(), poly);
}

}  // namespace orvane_reference
