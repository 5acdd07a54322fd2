// The streaming kernels for AVX-512 (without FMA), eight doubles a lane,
// where the wider lanes are faster: the copies, updates and fills, and the
// VNormMax scan.  The matrix-vector products and the transposes measured no
// faster than AVX2's (they wait on memory, and on the shuffles of the
// transposes), so this path takes AVX2's, named here.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kernels/sets.h"

#define ORVANE_X86_LANES 1
namespace orvane {
namespace {
#include "kernels/lanes.h"
}  // namespace
namespace avx512 {
using L = Avx512Lanes;
#include "kernels/stream_body.h"
static_assert(W == kLanes, "the lanes of this set");
#include "kernels/stream_copies.h"
#include "kernels/stream_largest.h"

void mvmul_rows(double alpha, const double *a, std::int64_t rows, std::int64_t cols,
                const double *x, double beta, double *y) {
  avx2::mvmul_rows(alpha, a, rows, cols, x, beta, y);
}
void mvmul_columns(double alpha, const double *a, std::int64_t rows, std::int64_t cols,
                   const double *x, double beta, double *y) {
  avx2::mvmul_columns(alpha, a, rows, cols, x, beta, y);
}
void transpose_copy(Alpha which, double alpha, const double *a, std::int64_t lda,
                    std::int64_t rows, std::int64_t cols, double *dest, std::int64_t ldd,
                    bool streamed) {
  avx2::transpose_copy(which, alpha, a, lda, rows, cols, dest, ldd, streamed);
}
void transpose_add(Alpha which, double alpha, const double *a, std::int64_t lda,
                   std::int64_t rows, std::int64_t cols, double *b, std::int64_t ldb) {
  avx2::transpose_add(which, alpha, a, lda, rows, cols, b, ldb);
}
}  // namespace avx512
}  // namespace orvane
#endif
