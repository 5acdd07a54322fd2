// The specified loops of the matrix routines, in the access orders their
// contracts give.  They state each algorithm and are the reference that any
// faster kernel must match bit for bit.
#ifndef ORVANE_MATRIX_PLAIN_H
#define ORVANE_MATRIX_PLAIN_H

#include <cstdint>

#include "../frame/operand.h"

// dest (cols x rows) = alpha * a^T for the rows x cols matrix a.
void mcpy_transposed_plain(Alpha which, double alpha, const double *a,
                           std::int64_t rows, std::int64_t cols, double *dest);

#endif
