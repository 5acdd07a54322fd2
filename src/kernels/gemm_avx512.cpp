// The AVX-512 micro-kernel: the tile of kernels/gemm.h in 512-bit
// registers, eight rows of a column in one register, 24 x 8 so that the
// 24 accumulators, a step's three registers of A and one broadcast of B
// fit in the 32 registers.  A step is 3 loads, 8 broadcasts, 24 multiplies
// and 24 separate adds: Zen 5 issues multiplies and adds on separate
// pipes, two of each a cycle, so the unfused step runs at the FMA's FLOP
// rate, and its few broadcasts per multiply keep it within the core's
// instruction rate.  The broadcasts stay instructions of their own: folded
// into the multiplies as {1to8} operands they ran about 11 % slower.
// In 32-bit mode, with 8 registers, the tile is 16 x 2 (kernels/sets.h),
// and there is no direct product.
#include "frame/operand.h"
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#define ORVANE_X86_LANES 1

namespace orvane {
namespace {

constexpr int kRows = avx512::kTileRows, kCols = avx512::kTileCols;

#include "kernels/lanes.h"
#include "kernels/gemm_tile.h"

#if defined(__x86_64__)
constexpr int kVecs = kRows / 8;  // registers per tile column

// The direct product's tile: V registers of rows (the last one masked to
// `last`) by NC columns, from unpacked operands: A(r, p) at a[r + lda*p],
// B(p, j) at b[p + ldb*j].  Masked-off lanes are neither read nor stored.
// Every element sums its k terms from 0.0 in ascending order, then takes
// alpha and beta as the plain loops apply them.
template <int V, int NC>
void direct_tile(std::int64_t k, const double *a, std::int64_t lda, __mmask8 last,
                 const double *b, std::int64_t ldb, const TileEnd &end, double *c,
                 std::int64_t ldc) {
  __m512d t[NC][V];
#pragma GCC unroll 8
  for (int j = 0; j < NC; ++j)
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) t[j][v] = _mm512_setzero_pd();
  for (std::int64_t p = 0; p < k; ++p, a += lda, ++b) {
    __m512d av[V];
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v)
      av[v] = v + 1 < V ? _mm512_loadu_pd(a + 8 * v) : _mm512_maskz_loadu_pd(last, a + 8 * v);
#pragma GCC unroll 8
    for (int j = 0; j < NC; ++j) {
      const __m512d bj = _mm512_set1_pd(b[ldb * j]);
#pragma GCC unroll 4
      for (int v = 0; v < V; ++v) t[j][v] = _mm512_add_pd(_mm512_mul_pd(av[v], bj), t[j][v]);
    }
  }
  const __m512d alpha = _mm512_set1_pd(end.alpha), beta = _mm512_set1_pd(end.beta);
#pragma GCC unroll 8
  for (int j = 0; j < NC; ++j) {
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      const __mmask8 mask = v + 1 < V ? 0xff : last;
      double *const to = c + 8 * v + ldc * j;
      const __m512d scaled = _mm512_mul_pd(alpha, t[j][v]);
      _mm512_mask_storeu_pd(
          to, mask,
          end.overwrite
              ? scaled
              : _mm512_add_pd(scaled, _mm512_mul_pd(beta, _mm512_maskz_loadu_pd(mask, to))));
    }
  }
}

using DirectTile = void (*)(std::int64_t k, const double *a, std::int64_t lda, __mmask8 last,
                            const double *b, std::int64_t ldb, const TileEnd &end, double *c,
                            std::int64_t ldc);

template <int V>
constexpr DirectTile kDirectRow[kCols] = {direct_tile<V, 1>, direct_tile<V, 2>, direct_tile<V, 3>,
                                          direct_tile<V, 4>, direct_tile<V, 5>, direct_tile<V, 6>,
                                          direct_tile<V, 7>, direct_tile<V, 8>};
// By registers of rows less one, then columns less one.
constexpr const DirectTile *kDirectTiles[kVecs] = {kDirectRow<1>, kDirectRow<2>, kDirectRow<3>};
#endif

}  // namespace

namespace avx512 {

#if defined(__x86_64__)
void direct(const Product &p) {
  const TileEnd end = {p.alpha, p.beta, beta_overwrites(p.beta)};
  // A transposed operand's rows are packed a panel at a time, no wider
  // than the registers it fills; contiguous rows are read where they are.
  alignas(64) double panel[kRows * kDirectMaxSteps];
  for (std::int64_t i = 0; i < p.m; i += kRows) {
    const int rows = static_cast<int>(p.m - i < kRows ? p.m - i : kRows);
    const int vecs = (rows + 7) / 8;
    const double *a = p.a + i * p.a_row_stride;
    std::int64_t lda = p.a_col_stride;
    if (p.a_row_stride != 1) {
      pack_lines(avx2::pack_steps, 8 * vecs, rows, p.k, a, p.a_row_stride, p.a_col_stride,
                 panel);
      a = panel;
      lda = 8 * vecs;
    }
    const auto last = static_cast<__mmask8>(0xffu >> (8 * vecs - rows));
    for (std::int64_t j = 0; j < p.n; j += kCols) {
      const int cols = static_cast<int>(p.n - j < kCols ? p.n - j : kCols);
      kDirectTiles[vecs - 1][cols - 1](p.k, a, lda, last, p.b + p.ldb * j, p.ldb, end,
                                       p.c + i + p.ldc * j, p.ldc);
    }
  }
}
#endif

void strip(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
           double *c, std::int64_t ldc) {
  strip_of<Avx512Lanes, kTileRows, kTileCols, false>(form, count, k, a, b, c, ldc);
}

void tile(Form form, std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  tile_of<Avx512Lanes, kTileRows, kTileCols, false>(form, k, a, b, from, ldf, to, ldt, end);
}

}  // namespace avx512
}  // namespace orvane
#endif
