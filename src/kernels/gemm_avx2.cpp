// The AVX2 micro-kernel: the tile of kernels/gemm.h in 256-bit registers,
// four rows of a column in one register.  A multiply and a separate add a
// step (never fused): Zen 3 and Haswell-class cores issue vector multiplies
// and adds on separate pipes, so the unfused step costs little throughput.
#include "kernels/sets.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#define ORVANE_X86_LANES 1

namespace orvane {
namespace {

#include "kernels/lanes.h"
#include "kernels/gemm_tile.h"

// One full panel of `width` columns whose steps are contiguous: column x
// at src + x*across, step p at offset p.  4 x 4 blocks turned in registers
// (unpacks and lane exchanges move bits, they compute nothing), a pair of
// columns beyond the fours turned 2 x 2.
template <int width>
void pack_panel(std::int64_t k, const double *src, std::int64_t across, double *out) {
  constexpr std::int64_t ahead = 64;  // doubles: each column is its own stream
  std::int64_t p = 0;
  for (; p + 4 <= k; p += 4, out += 4 * width) {
    if (p % 8 == 0)
#pragma GCC unroll 8
      for (int x = 0; x < width; ++x) _mm_prefetch(src + x * across + p + ahead, _MM_HINT_T0);
#pragma GCC unroll 6
    for (int x = 0; x + 4 <= width; x += 4) {
      const double *s = src + x * across + p;
      const __m256d c0 = _mm256_loadu_pd(s), c1 = _mm256_loadu_pd(s + across);
      const __m256d c2 = _mm256_loadu_pd(s + 2 * across), c3 = _mm256_loadu_pd(s + 3 * across);
      const __m256d t0 = _mm256_unpacklo_pd(c0, c1), t1 = _mm256_unpackhi_pd(c0, c1);
      const __m256d t2 = _mm256_unpacklo_pd(c2, c3), t3 = _mm256_unpackhi_pd(c2, c3);
      _mm256_storeu_pd(out + x, _mm256_permute2f128_pd(t0, t2, 0x20));
      _mm256_storeu_pd(out + width + x, _mm256_permute2f128_pd(t1, t3, 0x20));
      _mm256_storeu_pd(out + 2 * width + x, _mm256_permute2f128_pd(t0, t2, 0x31));
      _mm256_storeu_pd(out + 3 * width + x, _mm256_permute2f128_pd(t1, t3, 0x31));
    }
    if (width % 4 == 2) {
      constexpr int x = width - 2;
      const double *s = src + x * across + p;
      const __m256d c0 = _mm256_loadu_pd(s), c1 = _mm256_loadu_pd(s + across);
      const __m256d lo = _mm256_unpacklo_pd(c0, c1), hi = _mm256_unpackhi_pd(c0, c1);
      _mm_storeu_pd(out + x, _mm256_castpd256_pd128(lo));
      _mm_storeu_pd(out + width + x, _mm256_castpd256_pd128(hi));
      _mm_storeu_pd(out + 2 * width + x, _mm256_extractf128_pd(lo, 1));
      _mm_storeu_pd(out + 3 * width + x, _mm256_extractf128_pd(hi, 1));
    }
  }
  for (; p < k; ++p, out += width)
    for (int x = 0; x < width; ++x) out[x] = src[x * across + p];
}

}  // namespace

namespace avx2 {

bool pack_steps(int width, std::int64_t k, const double *src, std::int64_t across,
                     double *out) {
  switch (width) {
    case 2:  // the AVX-512 tile's columns in 32-bit mode
      pack_panel<2>(k, src, across, out);
      return true;
    case 6:
      pack_panel<6>(k, src, across, out);
      return true;
    case 8:
      pack_panel<8>(k, src, across, out);
      return true;
    case 16:
      pack_panel<16>(k, src, across, out);
      return true;
    case 24:  // the AVX-512 tile's rows
      pack_panel<24>(k, src, across, out);
      return true;
    default:
      return false;
  }
}

void strip(Form form, std::int64_t count, std::int64_t k, const double *a, const double *b,
           double *c, std::int64_t ldc) {
  strip_of<Avx2Lanes, kTileRows, kTileCols, false>(form, count, k, a, b, c, ldc);
}

void tile(Form form, std::int64_t k, const double *a, const double *b, const double *from,
          std::int64_t ldf, double *to, std::int64_t ldt, const TileEnd *end) {
  tile_of<Avx2Lanes, kTileRows, kTileCols, false>(form, k, a, b, from, ldf, to, ldt, end);
}

}  // namespace avx2
}  // namespace orvane
#endif
