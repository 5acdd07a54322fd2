// The fast kernels of the streaming vector routines (VCpy, VSum, VSwap,
// VIni, VNormMax) and of the products and transposes of whole matrices
// (MVMul, MCpy/MCpyBlock/MSum with 'T').  Each gives exactly the bits of the
// plain loop it replaces: the same operations on each element, in the same
// order, without fused multiply-adds.
//
// Each kernel set compiles them from one body (kernels/stream_body.h) over
// its lanes (kernels/lanes.h), in its own namespace (kernels/sets.h); its
// table (kernels/path_table.h) holds them.  They are never called for
// Path::Plain.  Where to use them instead of the plain loops (lengths,
// streaming past the caches) is the tuning's (kernels/tuning.h) and the
// caller's to decide: a kernel does what it is asked.
#ifndef ORVANE_KERNELS_STREAM_H
#define ORVANE_KERNELS_STREAM_H

#include <cstdint>

#include "frame/operand.h"
#include "frame/overlap.h"
#include "kernels/kernel_list.h"

namespace orvane {

// MVMul 'N' sums this many rows at a time: their partial sums stay in L1
// while every column of A is walked once.
constexpr std::int64_t kMvmulRowBlock = 4096;

// The transposes move source blocks of kTransposeBlock x kTransposeBlock
// elements: both the block and its transpose (64 KiB) stay in L2 while it is
// moved, so each cache line is read and written once.
constexpr std::int64_t kTransposeBlock = 64;

// The VNormMax scan takes the lanes' maxima four vectors a step, over spans
// of 16 steps but at most this many elements (a look through one span
// finds where the maximum is).
constexpr std::int64_t kLargestSpanMax = 256;
constexpr std::int64_t largest_step(int lanes) { return 4 * lanes; }
constexpr std::int64_t largest_span(int lanes) {
  return 16 * largest_step(lanes) < kLargestSpanMax ? 16 * largest_step(lanes) : kLargestSpanMax;
}

// Every streaming kernel.  Lengths and strides are element counts; the
// caller has checked that the operands' overlap (if any) allows the
// kernel's order (see each routine).  Where `streamed` is set, the
// destination is written past the caches where its layout lets its vectors
// be aligned; the caller sets it only for a destination that shares nothing
// with the sources.
//   scale_copy       y[i] = f(x[i]) ascending, f by the case of dAlpha;
//                    streamed only for y aligned to whole doubles
//   scaled_add       b[i] = a[i] + b[i], b[i] - a[i] or alpha * a[i] + b[i]
//   swap_elements    x[i] and y[i] exchanged
//   fill_bits        every element the 8 bytes of *value
//   fill_steps       v[i] = i * step + first
//   largest          *m = the sequential maximum "if not (m >= x[i]) m =
//                    x[i]", n >= 1
//   mvmul_rows       y = alpha * A x [+ beta y] (rows of y)
//   mvmul_columns    y = alpha * A^T x [+ beta y] (columns)
//   transpose_copy   dest[c + ldd r] = f(a[r + lda c]) for the rows x cols
//                    block a
//   transpose_add    b[c + ldb r] updated with a[r + lda c] by the case of
//                    dAlpha
#define ORVANE_STREAM_KERNELS(X)                                                               \
  X(void, scale_copy,                                                                          \
    (Alpha which, double alpha, const double *x, double *y, std::int64_t n, bool streamed))    \
  X(void, scaled_add, (Alpha which, double alpha, const double *a, double *b, std::int64_t n)) \
  X(void, swap_elements, (double *x, double *y, std::int64_t n))                               \
  X(void, fill_bits, (double *v, std::int64_t n, const double *value, bool streamed))          \
  X(void, fill_steps, (double *v, std::int64_t n, double step, double first, bool streamed))   \
  X(void, largest, (const double *x, std::int64_t n, double *m))                               \
  X(void, mvmul_rows,                                                                          \
    (double alpha, const double *a, std::int64_t rows, std::int64_t cols, const double *x,     \
     double beta, double *y))                                                                  \
  X(void, mvmul_columns,                                                                       \
    (double alpha, const double *a, std::int64_t rows, std::int64_t cols, const double *x,     \
     double beta, double *y))                                                                  \
  X(void, transpose_copy,                                                                      \
    (Alpha which, double alpha, const double *a, std::int64_t lda, std::int64_t rows,          \
     std::int64_t cols, double *dest, std::int64_t ldd, bool streamed))                        \
  X(void, transpose_add,                                                                       \
    (Alpha which, double alpha, const double *a, std::int64_t lda, std::int64_t rows,          \
     std::int64_t cols, double *b, std::int64_t ldb))

// One set's streaming kernels, for its table.
struct StreamKernels {
  ORVANE_STREAM_KERNELS(ORVANE_KERNEL_POINTER)
};

}  // namespace orvane

#endif
