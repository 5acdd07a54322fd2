// The AVX2 micro-kernel: the tile of kernels/gemm.h in 256-bit registers,
// four rows of a column in one register.  A multiply and a separate add a
// step (never fused): Zen 3 and Haswell-class cores issue vector multiplies
// and adds on separate pipes, so the unfused step costs little throughput.
#include "kernels/gemm.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace orvane {
namespace {

constexpr int kRows = kAvx2TileRows, kCols = kAvx2TileCols;
constexpr int kVecs = kRows / 4;  // registers per tile column

template <Form F>
inline __m256d step(__m256d c, __m256d product) {
  return F == Form::Add ? _mm256_add_pd(product, c) : _mm256_sub_pd(c, product);
}

template <Form F>
void tile(std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  __m256d t[kCols][kVecs];
#pragma GCC unroll 8
  for (int j = 0; j < kCols; ++j)
#pragma GCC unroll 4
    for (int v = 0; v < kVecs; ++v)
      t[j][v] = from != nullptr ? _mm256_loadu_pd(from + 4 * v + ldf * j) : _mm256_setzero_pd();
  // A pointer bound, not a 64-bit count: in 32-bit mode that would take
  // integer registers and a few instructions more every step.
  for (const double *const a_end = a + (k > 0 ? k : 0) * kRows; a != a_end;) {
    __m256d av[kVecs];
#pragma GCC unroll 4
    for (int v = 0; v < kVecs; ++v) av[v] = _mm256_loadu_pd(a + 4 * v);
#pragma GCC unroll 8
    for (int j = 0; j < kCols; ++j) {
      const __m256d bj = _mm256_broadcast_sd(b + j);
#pragma GCC unroll 4
      for (int v = 0; v < kVecs; ++v) t[j][v] = step<F>(t[j][v], _mm256_mul_pd(av[v], bj));
    }
    a += kRows;
    b += kCols;
  }
  if (end == nullptr) {
#pragma GCC unroll 8
    for (int j = 0; j < kCols; ++j)
#pragma GCC unroll 4
      for (int v = 0; v < kVecs; ++v) _mm256_storeu_pd(to + 4 * v + ldt * j, t[j][v]);
    return;
  }
  const __m256d alpha = _mm256_set1_pd(end->alpha), beta = _mm256_set1_pd(end->beta);
#pragma GCC unroll 8
  for (int j = 0; j < kCols; ++j) {
#pragma GCC unroll 4
    for (int v = 0; v < kVecs; ++v) {
      double *const c = to + 4 * v + ldt * j;
      const __m256d scaled = _mm256_mul_pd(alpha, t[j][v]);
      _mm256_storeu_pd(c, end->overwrite
                              ? scaled
                              : _mm256_add_pd(scaled, _mm256_mul_pd(beta, _mm256_loadu_pd(c))));
    }
  }
}

}  // namespace

void tile_avx2(Form form, std::int64_t k, const double *a, const double *b,
               const double *from, std::int64_t ldf, double *to, std::int64_t ldt,
               const TileEnd *end) {
  if (form == Form::Add)
    tile<Form::Add>(k, a, b, from, ldf, to, ldt, end);
  else
    tile<Form::Subtract>(k, a, b, from, ldf, to, ldt, end);
}

}  // namespace orvane
#endif
