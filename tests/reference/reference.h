// Reference results of the matrix routines, the solver and the polynomial
// fit, written as directly as the algorithms they state and independently of
// the library's sources.  The tests compare the library with them bit for
// bit, and any faster kernel can be checked against them the same way.
//
// Flags are 'N' or 'T' (already decided by the caller); dimensions are the
// non-negative counts of the routine being checked.
#ifndef ORVANE_TEST_REFERENCE_H
#define ORVANE_TEST_REFERENCE_H

#include <cstdint>

namespace orvane_reference {

// m (rows x cols): element i*(rows+1) gets diag[its column], all others 0.0.
void mini(double *m, std::int64_t rows, std::int64_t cols, const double *diag);

// 'N': dest (rows x cols) = alpha*a;  'T': dest (cols x rows) = alpha*a^T.
void mcpy(char flag, double alpha, const double *a, std::int64_t rows,
          std::int64_t cols, double *dest);

// The rows x cols block at a (column stride lda) into dest (stride ldd);
// 'T' writes the cols x rows block.
void mcpy_block(char flag, double alpha, const double *a, std::int64_t lda,
                std::int64_t rows, std::int64_t cols, double *dest,
                std::int64_t ldd);

// 'N': b (rows x cols) += alpha*a;  'T': b (cols x rows) += alpha*a^T.
void msum(char flag, double alpha, const double *a, std::int64_t rows,
          std::int64_t cols, double *b);

// 'N': y (rows) = alpha*a*x [+ beta*y];  'T': y (cols) = alpha*a^T*x [...].
void mvmul(char flag, double alpha, const double *a, std::int64_t rows,
           std::int64_t cols, const double *x, double beta, double *y);

// a is ar x ac.  'N': b is ac x bc, dest (ar x bc) = alpha*a*b [+ beta*dest];
// 'T': b is ar x bc, dest (ac x bc) = alpha*a^T*b [+ beta*dest].
void mmmul(char flag, double alpha, const double *a, std::int64_t ar,
           std::int64_t ac, const double *b, std::int64_t bc, double beta,
           double *dest);

// LSolve: solves W x = b with W = a ('N') or W = a^T ('T'), a being n x n
// (n >= 1), by the documented elimination.  b is only read.  Returns false
// when the elimination finds the system singular, and then leaves x as it
// was; otherwise x receives the solution in the caller's order.
bool lsolve(char flag, const double *a, std::int64_t n, const double *b,
            double *x);

// LPolyFit for points >= degree + 1 (degree >= 0): interpolation when the
// counts are equal, least squares through the normal equations otherwise.
// Returns false, with poly as it was, when the solve refuses; otherwise the
// degree + 1 coefficients, highest degree first, are stored into poly.
bool lpolyfit(const double *t, const double *y, std::int64_t points,
              std::int32_t degree, double *poly);

}  // namespace orvane_reference

#endif
