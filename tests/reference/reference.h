// Reference results of the matrix routines, written as directly as the
// loops they state and independently of the library's sources.  The tests
// compare the library with them bit for bit, and any faster kernel can be
// checked against them the same way.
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

}  // namespace orvane_reference

#endif
