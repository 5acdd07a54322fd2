// The SSE2 micro-kernel: the tile of kernels/gemm.h in 128-bit registers,
// two rows of a column in one register.  SSE2 is the baseline of x86-64 and
// of the 32-bit DLL, so this is the fast path of every x86 CPU.
#include "kernels/gemm.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

namespace orvane {
namespace {

constexpr int kRows = kSse2TileRows, kCols = kSse2TileCols;
constexpr int kVecs = kRows / 2;  // registers per tile column

template <Form F>
inline __m128d step(__m128d c, __m128d product) {
  return F == Form::Add ? _mm_add_pd(product, c) : _mm_sub_pd(c, product);
}

template <Form F>
void tile(std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  __m128d t[kCols][kVecs];
#pragma GCC unroll 8
  for (int j = 0; j < kCols; ++j)
#pragma GCC unroll 4
    for (int v = 0; v < kVecs; ++v)
      t[j][v] = from != nullptr ? _mm_loadu_pd(from + 2 * v + ldf * j) : _mm_setzero_pd();
  // A pointer bound, not a 64-bit count: in 32-bit mode that would take
  // integer registers and a few instructions more every step.
  for (const double *const a_end = a + (k > 0 ? k : 0) * kRows; a != a_end;) {
#pragma GCC unroll 8
    for (int j = 0; j < kCols; ++j) {
      const __m128d bj = _mm_set1_pd(b[j]);
#pragma GCC unroll 4
      for (int v = 0; v < kVecs; ++v)
        t[j][v] = step<F>(t[j][v], _mm_mul_pd(_mm_loadu_pd(a + 2 * v), bj));
    }
    a += kRows;
    b += kCols;
  }
  if (end == nullptr) {
#pragma GCC unroll 8
    for (int j = 0; j < kCols; ++j)
#pragma GCC unroll 4
      for (int v = 0; v < kVecs; ++v) _mm_storeu_pd(to + 2 * v + ldt * j, t[j][v]);
    return;
  }
  const __m128d alpha = _mm_set1_pd(end->alpha), beta = _mm_set1_pd(end->beta);
#pragma GCC unroll 8
  for (int j = 0; j < kCols; ++j) {
#pragma GCC unroll 4
    for (int v = 0; v < kVecs; ++v) {
      double *const c = to + 2 * v + ldt * j;
      const __m128d scaled = _mm_mul_pd(alpha, t[j][v]);
      _mm_storeu_pd(c, end->overwrite ? scaled
                                      : _mm_add_pd(scaled, _mm_mul_pd(beta, _mm_loadu_pd(c))));
    }
  }
}

}  // namespace

void strip_sse2(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
                double *c, std::int64_t ldc) {
  for (std::int64_t q = 0; q < count; ++q, a += kRows * k, c += kRows)
    tile_sse2(form, k, a, b, c, ldc, c, ldc, nullptr);
}

void tile_sse2(Form form, std::int64_t k, const double *a, const double *b,
               const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
               const TileEnd *end) {
  if (form == Form::Add)
    tile<Form::Add>(k, a, b, from, ldf, to, ldt, end);
  else
    tile<Form::Subtract>(k, a, b, from, ldf, to, ldt, end);
}

}  // namespace orvane
#endif
