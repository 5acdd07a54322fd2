// The AVX-512 micro-kernel: the tile of kernels/gemm.h in 512-bit
// registers, eight rows of a column in one register, 24 x 8 so that the
// 24 accumulators, a step's three registers of A and one broadcast of B
// fit in the 32 registers.  A step is 3 loads, 8 broadcasts, 24 multiplies
// and 24 separate adds: Zen 5 issues multiplies and adds on separate
// pipes, two of each a cycle, so the unfused step runs at the FMA's FLOP
// rate, and its few broadcasts per multiply keep it within the core's
// instruction rate.  The broadcasts stay instructions of their own: folded
// into the multiplies as {1to8} operands they ran about 11 % slower.
#include "kernels/gemm.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <initializer_list>

namespace orvane {
namespace {

constexpr int kRows = kAvx512TileRows, kCols = kAvx512TileCols;
constexpr int kVecs = kRows / 8;  // registers per tile column

template <Form F>
inline __m512d step(__m512d c, __m512d product) {
  return F == Form::Add ? _mm512_add_pd(product, c) : _mm512_sub_pd(c, product);
}

// Inlined into the strip's loop as well as into tile_avx512.
template <Form F>
__attribute__((always_inline)) inline void tile(std::int64_t k, const double *a, const double *b,
                                                const double *from, std::int64_t ldf, double *to,
                                                std::int64_t ldt, const TileEnd *end) {
  __m512d t[kCols][kVecs];
#pragma GCC unroll 8
  for (int j = 0; j < kCols; ++j)
#pragma GCC unroll 4
    for (int v = 0; v < kVecs; ++v)
      t[j][v] = from != nullptr ? _mm512_loadu_pd(from + 8 * v + ldf * j) : _mm512_setzero_pd();
  for (const double *const a_end = a + (k > 0 ? k : 0) * kRows; a != a_end;) {
    __m512d av[kVecs];
#pragma GCC unroll 4
    for (int v = 0; v < kVecs; ++v) av[v] = _mm512_loadu_pd(a + 8 * v);
#pragma GCC unroll 8
    for (int j = 0; j < kCols; ++j) {
      const __m512d bj = _mm512_set1_pd(b[j]);  // one vbroadcastsd (GCC)
#pragma GCC unroll 4
      for (int v = 0; v < kVecs; ++v) t[j][v] = step<F>(t[j][v], _mm512_mul_pd(av[v], bj));
    }
    a += kRows;
    b += kCols;
  }
  if (end == nullptr) {
#pragma GCC unroll 8
    for (int j = 0; j < kCols; ++j)
#pragma GCC unroll 4
      for (int v = 0; v < kVecs; ++v) _mm512_storeu_pd(to + 8 * v + ldt * j, t[j][v]);
    return;
  }
  const __m512d alpha = _mm512_set1_pd(end->alpha), beta = _mm512_set1_pd(end->beta);
#pragma GCC unroll 8
  for (int j = 0; j < kCols; ++j) {
#pragma GCC unroll 4
    for (int v = 0; v < kVecs; ++v) {
      double *const c = to + 8 * v + ldt * j;
      const __m512d scaled = _mm512_mul_pd(alpha, t[j][v]);
      _mm512_storeu_pd(c, end->overwrite
                              ? scaled
                              : _mm512_add_pd(scaled, _mm512_mul_pd(beta, _mm512_loadu_pd(c))));
    }
  }
}

template <Form F>
void strip(std::int64_t count, std::int64_t k, const double *a, const double *b, double *c,
           std::int64_t ldc) {
  for (std::int64_t q = 0; q < count; ++q, a += kRows * k, c += kRows) {
    // The next tile's columns come in while this one's steps run: 24
    // doubles span three lines, or four unless C happens to be aligned.
    if (q + 1 < count)
#pragma GCC unroll 8
      for (int j = 0; j < kCols; ++j)
        for (int offset : {0, 8, 16, kRows - 1})
          _mm_prefetch(reinterpret_cast<const char *>(c + kRows + offset + ldc * j),
                       _MM_HINT_T0);
    tile<F>(k, a, b, c, ldc, c, ldc, nullptr);
  }
}

}  // namespace

void strip_avx512(Form form, std::int64_t count, std::int64_t k, const double *a,
                  const double *b, double *c, std::int64_t ldc) {
  if (form == Form::Add)
    strip<Form::Add>(count, k, a, b, c, ldc);
  else
    strip<Form::Subtract>(count, k, a, b, c, ldc);
}

void tile_avx512(Form form, std::int64_t k, const double *a, const double *b,
                 const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
                 const TileEnd *end) {
  if (form == Form::Add)
    tile<Form::Add>(k, a, b, from, ldf, to, ldt, end);
  else
    tile<Form::Subtract>(k, a, b, from, ldf, to, ldt, end);
}

}  // namespace orvane
#endif
