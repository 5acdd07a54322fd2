// When the transposing forms of MCpy, MCpyBlock and MSum take the kernels.
#ifndef ORVANE_MATRIX_TRANSPOSES_H
#define ORVANE_MATRIX_TRANSPOSES_H

#include <cstdint>

#include "frame/overlap.h"
#include "kernels/path_table.h"

namespace orvane {

// Whether transpose_copy and transpose_add may take the rows x cols block
// a (column stride lda) and its transpose b (cols x rows, column stride
// ldb): a kernel path, a block large enough to pay, and no byte shared,
// since where the two overlap the loop's order decides the result.
inline bool transposes_apart(const Kernels &k, const double *a, std::int64_t lda, std::int64_t rows,
                             std::int64_t cols, const double *b, std::int64_t ldb) {
  return !k.plain() && rows * cols >= k.tuning->matrix_fast_from &&
         disjoint(a, block_bytes(rows, cols, lda), b, block_bytes(cols, rows, ldb));
}

// Whether a transposed copy of the rows x cols block streams its
// destination past the caches (where its layout lets it).
inline bool transpose_streams(const Kernels &k, std::int64_t rows, std::int64_t cols) {
  return rows * cols >= k.tuning->transpose_stream_from;
}

}  // namespace orvane

#endif
