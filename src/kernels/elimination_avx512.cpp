// The elimination's loops with AVX-512: eight rows or columns per
// instruction, separate multiplies and subtractions (no fused multiply-add),
// so each lane computes exactly the portable loop's expression.  A step
// whose multiplier does not take part is a lane left out of a masked
// subtraction, and the last few elements of a run are masked loads and
// stores (the lanes beyond the run are never touched), which is faster
// than finishing them one at a time.
#include "kernels/elimination.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// GCC 12's 512-bit intrinsics pass _mm512_undefined_pd() as the unused
// source of their masked forms, which its -W(maybe-)uninitialized takes
// for an uninitialised read.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

namespace orvane {
namespace {

inline __m512d magnitude(__m512d x) {
  return _mm512_castsi512_pd(
      _mm512_and_si512(_mm512_castpd_si512(x), _mm512_set1_epi64(0x7FFFFFFFFFFFFFFF)));
}

// The lanes whose multiplier takes part: 0.0 < |x|, false for a NaN.
inline __mmask8 taking_part(__m512d x) {
  return _mm512_cmp_pd_mask(_mm512_setzero_pd(), magnitude(x), _CMP_LT_OS);
}

inline __m512d masked_step(__m512d c, __m512d x, __m512d u) {
  return _mm512_mask_sub_pd(c, taking_part(x), c, _mm512_mul_pd(x, u));
}

// The first `count` lanes (count < 8).
inline __mmask8 first_lanes(std::int64_t count) {
  return static_cast<__mmask8>((1u << count) - 1u);
}

}  // namespace

void masked_update_avx512(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                          std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                          std::int64_t ldc) {
  const __mmask8 tail = first_lanes(m % 8);
  for (std::int64_t j = 0; j < cols; ++j) {
    double *cj = c + ldc * j;
    const double *uj = u + j;
    std::int64_t i = 0;
    // Four vectors of rows at a time, so that their chains of steps overlap.
    for (; i + 32 <= m; i += 32) {
      __m512d c0 = _mm512_loadu_pd(cj + i), c1 = _mm512_loadu_pd(cj + i + 8);
      __m512d c2 = _mm512_loadu_pd(cj + i + 16), c3 = _mm512_loadu_pd(cj + i + 24);
      for (std::int64_t s = 0; s < k; ++s) {
        const __m512d us = _mm512_set1_pd(uj[ldu * s]);
        const double *xs = x + ldx * s + i;
        c0 = masked_step(c0, _mm512_loadu_pd(xs), us);
        c1 = masked_step(c1, _mm512_loadu_pd(xs + 8), us);
        c2 = masked_step(c2, _mm512_loadu_pd(xs + 16), us);
        c3 = masked_step(c3, _mm512_loadu_pd(xs + 24), us);
      }
      _mm512_storeu_pd(cj + i, c0);
      _mm512_storeu_pd(cj + i + 8, c1);
      _mm512_storeu_pd(cj + i + 16, c2);
      _mm512_storeu_pd(cj + i + 24, c3);
    }
    for (; i + 8 <= m; i += 8) {
      __m512d c0 = _mm512_loadu_pd(cj + i);
      for (std::int64_t s = 0; s < k; ++s)
        c0 = masked_step(c0, _mm512_loadu_pd(x + ldx * s + i), _mm512_set1_pd(uj[ldu * s]));
      _mm512_storeu_pd(cj + i, c0);
    }
    if (i < m) {
      // The lanes beyond m load as 0.0, whose multiplier takes no part.
      __m512d c0 = _mm512_maskz_loadu_pd(tail, cj + i);
      for (std::int64_t s = 0; s < k; ++s)
        c0 = masked_step(c0, _mm512_maskz_loadu_pd(tail, x + ldx * s + i),
                         _mm512_set1_pd(uj[ldu * s]));
      _mm512_mask_storeu_pd(cj + i, tail, c0);
    }
  }
}

void row_update_avx512(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                       const double *u, std::int64_t ldu, double *r) {
  std::int64_t j = 0;
  for (; j + 32 <= cols; j += 32) {
    __m512d r0 = _mm512_loadu_pd(r + j), r1 = _mm512_loadu_pd(r + j + 8);
    __m512d r2 = _mm512_loadu_pd(r + j + 16), r3 = _mm512_loadu_pd(r + j + 24);
    for (std::int64_t s = 0; s < k; ++s) {
      if (!takes_part(x[s * xinc])) continue;
      const __m512d xs = _mm512_set1_pd(x[s * xinc]);
      const double *us = u + ldu * s + j;
      r0 = _mm512_sub_pd(r0, _mm512_mul_pd(xs, _mm512_loadu_pd(us)));
      r1 = _mm512_sub_pd(r1, _mm512_mul_pd(xs, _mm512_loadu_pd(us + 8)));
      r2 = _mm512_sub_pd(r2, _mm512_mul_pd(xs, _mm512_loadu_pd(us + 16)));
      r3 = _mm512_sub_pd(r3, _mm512_mul_pd(xs, _mm512_loadu_pd(us + 24)));
    }
    _mm512_storeu_pd(r + j, r0);
    _mm512_storeu_pd(r + j + 8, r1);
    _mm512_storeu_pd(r + j + 16, r2);
    _mm512_storeu_pd(r + j + 24, r3);
  }
  for (; j < cols; j += 8) {
    const __mmask8 lanes = cols - j >= 8 ? static_cast<__mmask8>(0xFF) : first_lanes(cols - j);
    __m512d r0 = _mm512_maskz_loadu_pd(lanes, r + j);
    for (std::int64_t s = 0; s < k; ++s) {
      if (!takes_part(x[s * xinc])) continue;
      r0 = _mm512_sub_pd(r0, _mm512_mul_pd(_mm512_set1_pd(x[s * xinc]),
                                           _mm512_maskz_loadu_pd(lanes, u + ldu * s + j)));
    }
    _mm512_mask_storeu_pd(r + j, lanes, r0);
  }
}

void divide_row_avx512(std::int64_t cols, const double *r, double d, double *out) {
  const __m512d dv = _mm512_set1_pd(d);
  for (std::int64_t j = 0; j < cols; j += 8) {
    const __mmask8 lanes = cols - j >= 8 ? static_cast<__mmask8>(0xFF) : first_lanes(cols - j);
    _mm512_mask_storeu_pd(out + j, lanes,
                          _mm512_maskz_div_pd(lanes, _mm512_maskz_loadu_pd(lanes, r + j), dv));
  }
}

// The largest magnitude first, with NaN lanes cleared to 0.0 so that the
// maximum never meets one, then its first position; both passes only
// compare, so the answer is the plain search's.
std::int64_t pivot_search_avx512(const double *r, std::int64_t count) {
  __m512d top0 = _mm512_setzero_pd(), top1 = _mm512_setzero_pd();
  std::int64_t j = 0;
  for (; j + 16 <= count; j += 16) {
    const __m512d v0 = _mm512_loadu_pd(r + j), v1 = _mm512_loadu_pd(r + j + 8);
    top0 = _mm512_max_pd(_mm512_maskz_mov_pd(_mm512_cmp_pd_mask(v0, v0, _CMP_ORD_Q),
                                             magnitude(v0)), top0);
    top1 = _mm512_max_pd(_mm512_maskz_mov_pd(_mm512_cmp_pd_mask(v1, v1, _CMP_ORD_Q),
                                             magnitude(v1)), top1);
  }
  for (; j < count; j += 8) {
    const __mmask8 lanes = count - j >= 8 ? static_cast<__mmask8>(0xFF) : first_lanes(count - j);
    const __m512d v = _mm512_maskz_loadu_pd(lanes, r + j);
    top0 = _mm512_max_pd(_mm512_maskz_mov_pd(_mm512_cmp_pd_mask(v, v, _CMP_ORD_Q), magnitude(v)),
                         top0);
  }
  alignas(64) double lanes[8];
  _mm512_store_pd(lanes, _mm512_max_pd(top0, top1));
  double t = 0.0;
  for (double l : lanes)
    if (l > t) t = l;
  if (!(t > 0.0)) return -1;
  const __m512d tv = _mm512_set1_pd(t);
  for (j = 0;; j += 8) {
    const __mmask8 lanes_in =
        count - j >= 8 ? static_cast<__mmask8>(0xFF) : first_lanes(count - j);
    const unsigned hit = _mm512_mask_cmp_pd_mask(
        lanes_in, magnitude(_mm512_maskz_loadu_pd(lanes_in, r + j)), tv, _CMP_EQ_OQ);
    if (hit != 0) return j + __builtin_ctz(hit);
  }
}

bool all_take_part_avx512(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx) {
  const __mmask8 tail = first_lanes(m % 8);
  __mmask8 missing = 0;
  for (std::int64_t s = 0; s < k; ++s) {
    const double *xs = x + ldx * s;
    std::int64_t i = 0;
    for (; i + 8 <= m; i += 8)
      missing = static_cast<__mmask8>(missing | ~taking_part(_mm512_loadu_pd(xs + i)));
    if (i < m)
      missing = static_cast<__mmask8>(missing |
                                      (tail & ~taking_part(_mm512_maskz_loadu_pd(tail, xs + i))));
  }
  return missing == 0;
}

}  // namespace orvane

#endif
