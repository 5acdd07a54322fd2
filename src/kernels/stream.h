// The fast kernels of the streaming vector routines (VCpy, VSum, VSwap,
// VIni, VNormMax) and of the products and transposes of whole matrices
// (MVMul, MCpy/MCpyBlock/MSum with 'T').  Each gives exactly the bits of the
// plain loop it replaces: the same operations on each element, in the same
// order, without fused multiply-adds.
//
// Kernels of each path live in a namespace of that name (portable, sse2,
// avx2, avx512) and are compiled from one body (kernels/stream_body.h) with
// that instruction set's flags; ORVANE_ON_PATH picks the one of the running
// path.  They are never called for Path::Plain.
#ifndef ORVANE_KERNELS_STREAM_H
#define ORVANE_KERNELS_STREAM_H

#include <cstdint>

#include "frame/operand.h"
#include "kernels/cpu.h"

namespace orvane {

// Shorter vectors, and matrices of fewer elements, take the plain loops:
// there the kernels' set-up (the overlap tests, the dispatch, the peeling of
// unaligned elements) would cost more than their speed gains.
constexpr std::int64_t kVectorFastFrom = 16;
constexpr std::int64_t kMatrixFastFrom = 64;

// MVMul 'N' sums this many rows at a time: their partial sums stay in L1
// while every column of A is walked once.
constexpr std::int64_t kMvmulRowBlock = 4096;

// The transposes move source blocks of kTransposeBlock x kTransposeBlock
// elements: both the block and its transpose (64 KiB) stay in L2 while it is
// moved, so each cache line is read and written once.
constexpr std::int64_t kTransposeBlock = 64;

// A transposed copy of this many elements or more streams its destination
// past the caches (where the destination's layout lets its vectors be
// aligned): it would not fit in L3 anyway.
constexpr std::int64_t kTransposeStreamFrom = std::int64_t{1} << 22;

// A forward kernel reads at most this many elements of its source before it
// stores the matching elements of its destination.
constexpr std::int64_t kReadAhead = 16;

// A destination this many doubles long or longer is written past the caches
// (non-temporal stores) when it shares nothing with the source: it would
// not fit in them anyway, and its cache lines need not be read first.
constexpr std::int64_t kStreamFrom = std::int64_t{1} << 20;

// The doubles of one vector of `path`'s streaming kernels (each kernel file
// checks its lanes against it), for tests whose edges follow the lanes.
constexpr int stream_lanes(Path path) {
  switch (path) {
    case Path::Sse2:
      return 2;
    case Path::Avx2:
      return 4;
    case Path::Avx512:
      return 8;
    case Path::Plain:
    case Path::Portable:
      break;
  }
  return 1;
}

// The VNormMax scan takes the lanes' maxima four vectors a step, over spans
// of 16 steps but at most this many elements (a look through one span
// finds where the maximum is).
constexpr std::int64_t kLargestSpanMax = 256;
constexpr std::int64_t largest_step(Path path) { return 4 * stream_lanes(path); }
constexpr std::int64_t largest_span(Path path) {
  return 16 * largest_step(path) < kLargestSpanMax ? 16 * largest_step(path) : kLargestSpanMax;
}

// Whether a forward pass that reads up to kReadAhead elements ahead gives
// what the one-element ascending loop gives when `to` (written) and `from`
// (read) are n-element runs that may overlap.  A destination at or before
// the source only ever overwrites elements the loop has already read; one
// after it must be far enough ahead that each block of reads sees the
// stores of the blocks before it, as the loop would (an element-by-element
// propagation, such as a destination one element after its source, is not).
inline bool forward_matches_loop(const double *from, const double *to, std::int64_t n) {
  const std::uintptr_t f = reinterpret_cast<std::uintptr_t>(from);
  const std::uintptr_t t = reinterpret_cast<std::uintptr_t>(to);
  if (t <= f) return true;
  const std::uintptr_t ahead = t - f;
  return ahead >= kReadAhead * sizeof(double) ||
         ahead >= static_cast<std::uintptr_t>(n) * sizeof(double);
}

// Whether memmove gives the loop's result: a destination at or before the
// source (the loop then reads every element before overwriting it), or one
// that shares nothing with it.
inline bool moves_as_loop(const double *from, const double *to, std::int64_t n) {
  const std::uintptr_t f = reinterpret_cast<std::uintptr_t>(from);
  const std::uintptr_t t = reinterpret_cast<std::uintptr_t>(to);
  return t <= f || t - f >= static_cast<std::uintptr_t>(n) * sizeof(double);
}

// Whether the byte ranges [a, a + a_bytes) and [b, b + b_bytes) share no
// byte.
inline bool disjoint(const void *a, std::int64_t a_bytes, const void *b, std::int64_t b_bytes) {
  const std::uintptr_t x = reinterpret_cast<std::uintptr_t>(a);
  const std::uintptr_t y = reinterpret_cast<std::uintptr_t>(b);
  return x >= y + static_cast<std::uintptr_t>(b_bytes) ||
         y >= x + static_cast<std::uintptr_t>(a_bytes);
}

// The bytes of a column-major block of rows x cols with column stride ld
// (rows, cols > 0).
inline std::int64_t block_bytes(std::int64_t rows, std::int64_t cols, std::int64_t ld) {
  return static_cast<std::int64_t>(sizeof(double)) * ((cols - 1) * ld + rows);
}

// Whether transpose_copy and transpose_add may take the rows x cols block
// a (column stride lda) and its transpose b (cols x rows, column stride
// ldb): a kernel path, a block large enough to pay, and no byte shared,
// since where the two overlap the loop's order decides the result.
inline bool transposes_apart(const double *a, std::int64_t lda, std::int64_t rows,
                             std::int64_t cols, const double *b, std::int64_t ldb) {
  return kernel_path() != Path::Plain && rows * cols >= kMatrixFastFrom &&
         disjoint(a, block_bytes(rows, cols, lda), b, block_bytes(cols, rows, ldb));
}

// Every kernel, as each path's namespace declares it.  Lengths and strides
// are element counts; the caller has checked that the operands' overlap
// (if any) allows the kernel's order (see each routine).
#define ORVANE_FAST_KERNELS                                                                   \
  /* y[i] = f(x[i]) ascending, f by the case of dAlpha */                                     \
  void scale_copy(Alpha which, double alpha, const double *x, double *y, std::int64_t n);     \
  /* the same, always past the caches: y aligned to doubles, sharing nothing with x */         \
  void scale_copy_streamed(Alpha which, double alpha, const double *x, double *y,             \
                           std::int64_t n);                                                   \
  /* b[i] = a[i] + b[i], b[i] - a[i] or alpha * a[i] + b[i] */                                \
  void scaled_add(Alpha which, double alpha, const double *a, double *b, std::int64_t n);     \
  void swap_elements(double *x, double *y, std::int64_t n);                                   \
  /* every element the 8 bytes of *value */                                                   \
  void fill_bits(double *v, std::int64_t n, const double *value);                             \
  /* v[i] = i * step + first */                                                               \
  void fill_steps(double *v, std::int64_t n, double step, double first);                      \
  /* *m = the sequential maximum "if not (m >= x[i]) m = x[i]", n >= 1 */                     \
  void largest(const double *x, std::int64_t n, double *m);                                   \
  /* y = alpha * A x [+ beta y] (rows of y) and alpha * A^T x [+ beta y] (columns) */          \
  void mvmul_rows(double alpha, const double *a, std::int64_t rows, std::int64_t cols,         \
                  const double *x, double beta, double *y);                                   \
  void mvmul_columns(double alpha, const double *a, std::int64_t rows, std::int64_t cols,      \
                     const double *x, double beta, double *y);                                \
  /* dest[c + ldd r] = f(a[r + lda c]) for the rows x cols block a */                         \
  void transpose_copy(Alpha which, double alpha, const double *a, std::int64_t lda,           \
                      std::int64_t rows, std::int64_t cols, double *dest, std::int64_t ldd);  \
  /* b[c + ldb r] updated with a[r + lda c] by the case of dAlpha */                          \
  void transpose_add(Alpha which, double alpha, const double *a, std::int64_t lda,            \
                     std::int64_t rows, std::int64_t cols, double *b, std::int64_t ldb);

namespace portable {
ORVANE_FAST_KERNELS
}  // namespace portable
#if defined(__x86_64__) || defined(__i386__)
namespace sse2 {
ORVANE_FAST_KERNELS
}  // namespace sse2
namespace avx2 {
ORVANE_FAST_KERNELS
}  // namespace avx2
namespace avx512 {
ORVANE_FAST_KERNELS
}  // namespace avx512
#endif

// One path's streaming kernels, the functions of ORVANE_FAST_KERNELS in
// its namespace; its table (kernels/path_table.cpp) holds them.
struct StreamKernels {
  decltype(&portable::scale_copy) scale_copy;
  decltype(&portable::scale_copy_streamed) scale_copy_streamed;
  decltype(&portable::scaled_add) scaled_add;
  decltype(&portable::swap_elements) swap_elements;
  decltype(&portable::fill_bits) fill_bits;
  decltype(&portable::fill_steps) fill_steps;
  decltype(&portable::largest) largest;
  decltype(&portable::mvmul_rows) mvmul_rows;
  decltype(&portable::mvmul_columns) mvmul_columns;
  decltype(&portable::transpose_copy) transpose_copy;
  decltype(&portable::transpose_add) transpose_add;
};

// The streaming kernels of `path` (Plain's are the portable ones).
const StreamKernels &stream_kernels(Path path);

// Runs `call` (a kernel name with its arguments) on the kernels of `path`.
#define ORVANE_ON_PATH(path, call) stream_kernels(path).call

}  // namespace orvane

#endif
