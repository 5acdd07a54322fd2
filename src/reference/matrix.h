// The plain loops of the matrix routines, in the access orders their
// contracts give.  They state each algorithm and are the reference that any
// faster kernel must match bit for bit.
//
// Dimensions arrive here as element counts (zero for a dimension that is
// zero or negative), so a loop never runs on a negative bound; strides are
// passed as they are and only ever multiply an index once some element is
// addressed.
#ifndef ORVANE_REFERENCE_MATRIX_H
#define ORVANE_REFERENCE_MATRIX_H

#include <cstdint>

#include "frame/operand.h"

namespace orvane {

// m (rows x cols): the elements at k*(rows+1) receive diag[their column],
// every other element 0.0.
void mini_plain(double *m, std::int64_t rows, std::int64_t cols,
                const double *diag);

// dest (cols x rows) = alpha * a^T for the rows x cols matrix a.
void mcpy_transposed_plain(Alpha which, double alpha, const double *a,
                           std::int64_t rows, std::int64_t cols, double *dest);

// The rows x cols block of a (column stride lda) scaled into dest (column
// stride ldd); the transposed form writes the cols x rows block.
void mcpyblock_plain(Alpha which, double alpha, const double *a,
                     std::int64_t lda, std::int64_t rows, std::int64_t cols,
                     double *dest, std::int64_t ldd);
void mcpyblock_transposed_plain(Alpha which, double alpha, const double *a,
                                std::int64_t lda, std::int64_t rows,
                                std::int64_t cols, double *dest,
                                std::int64_t ldd);

// b (cols x rows) += alpha * a^T for the rows x cols matrix a.
void msum_transposed_plain(Alpha which, double alpha, const double *a,
                           std::int64_t rows, std::int64_t cols, double *b);

// y (rows) = alpha * a * x [+ beta * y] for the rows x cols matrix a, and
// y (cols) = alpha * a^T * x [+ beta * y].
void mvmul_plain(double alpha, const double *a, std::int64_t rows,
                 std::int64_t cols, const double *x, double beta, double *y);
void mvmul_transposed_plain(double alpha, const double *a, std::int64_t rows,
                            std::int64_t cols, const double *x, double beta,
                            double *y);

// dest (rows x cols) = alpha * a * b [+ beta * dest] for a (rows x inner)
// and b (inner x cols), through the scratch column tmp of `rows` doubles,
// which the loop clears first and leaves cleared.
void mmmul_plain(double alpha, const double *a, std::int64_t rows,
                 std::int64_t inner, const double *b, std::int64_t cols,
                 double beta, double *dest, double *tmp);

// dest (acols x cols) = alpha * a^T * b [+ beta * dest] for a (inner x acols)
// and b (inner x cols): dot products of columns.
void mmmul_transposed_plain(double alpha, const double *a, std::int64_t inner,
                            std::int64_t acols, const double *b,
                            std::int64_t cols, double beta, double *dest);

}  // namespace orvane

#endif
