// The elimination's loops with AVX2: four rows or columns per instruction,
// separate multiplies and subtractions (no fused multiply-add), so each
// lane computes exactly the portable loop's expression.
#include "kernels/elimination.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cmath>

namespace orvane {
namespace {

inline __m256d magnitude(__m256d x) {
  return _mm256_and_pd(x, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
}

// All lanes whose multiplier takes part: 0.0 < |x|, false for a NaN.  Only
// predicates that SSE already had: valgrind takes the AVX-only NEQ_OQ for
// NEQ_UQ, which would let a NaN take part under it.
inline __m256d taking_part(__m256d x) {
  return _mm256_cmp_pd(_mm256_setzero_pd(), magnitude(x), _CMP_LT_OS);
}

inline __m256d masked_step(__m256d c, __m256d x, __m256d u) {
  return _mm256_blendv_pd(c, _mm256_sub_pd(c, _mm256_mul_pd(x, u)), taking_part(x));
}

}  // namespace

void masked_update_avx2(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                        std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                        std::int64_t ldc) {
  for (std::int64_t j = 0; j < cols; ++j) {
    double *cj = c + ldc * j;
    const double *uj = u + j;
    std::int64_t i = 0;
    // Four vectors of rows at a time, so that their chains of steps overlap.
    for (; i + 16 <= m; i += 16) {
      __m256d c0 = _mm256_loadu_pd(cj + i), c1 = _mm256_loadu_pd(cj + i + 4);
      __m256d c2 = _mm256_loadu_pd(cj + i + 8), c3 = _mm256_loadu_pd(cj + i + 12);
      for (std::int64_t s = 0; s < k; ++s) {
        const __m256d us = _mm256_broadcast_sd(uj + ldu * s);
        const double *xs = x + ldx * s + i;
        c0 = masked_step(c0, _mm256_loadu_pd(xs), us);
        c1 = masked_step(c1, _mm256_loadu_pd(xs + 4), us);
        c2 = masked_step(c2, _mm256_loadu_pd(xs + 8), us);
        c3 = masked_step(c3, _mm256_loadu_pd(xs + 12), us);
      }
      _mm256_storeu_pd(cj + i, c0);
      _mm256_storeu_pd(cj + i + 4, c1);
      _mm256_storeu_pd(cj + i + 8, c2);
      _mm256_storeu_pd(cj + i + 12, c3);
    }
    for (; i + 4 <= m; i += 4) {
      __m256d c0 = _mm256_loadu_pd(cj + i);
      for (std::int64_t s = 0; s < k; ++s)
        c0 = masked_step(c0, _mm256_loadu_pd(x + ldx * s + i), _mm256_broadcast_sd(uj + ldu * s));
      _mm256_storeu_pd(cj + i, c0);
    }
    for (; i < m; ++i) {
      double ci = cj[i];
      for (std::int64_t s = 0; s < k; ++s) {
        const double xi = x[ldx * s + i];
        if (takes_part(xi)) ci = ci - xi * uj[ldu * s];
      }
      cj[i] = ci;
    }
  }
}

void row_update_avx2(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                     const double *u, std::int64_t ldu, double *r) {
  std::int64_t j = 0;
  for (; j + 16 <= cols; j += 16) {
    __m256d r0 = _mm256_loadu_pd(r + j), r1 = _mm256_loadu_pd(r + j + 4);
    __m256d r2 = _mm256_loadu_pd(r + j + 8), r3 = _mm256_loadu_pd(r + j + 12);
    for (std::int64_t s = 0; s < k; ++s) {
      if (!takes_part(x[s * xinc])) continue;
      const __m256d xs = _mm256_broadcast_sd(x + s * xinc);
      const double *us = u + ldu * s + j;
      r0 = _mm256_sub_pd(r0, _mm256_mul_pd(xs, _mm256_loadu_pd(us)));
      r1 = _mm256_sub_pd(r1, _mm256_mul_pd(xs, _mm256_loadu_pd(us + 4)));
      r2 = _mm256_sub_pd(r2, _mm256_mul_pd(xs, _mm256_loadu_pd(us + 8)));
      r3 = _mm256_sub_pd(r3, _mm256_mul_pd(xs, _mm256_loadu_pd(us + 12)));
    }
    _mm256_storeu_pd(r + j, r0);
    _mm256_storeu_pd(r + j + 4, r1);
    _mm256_storeu_pd(r + j + 8, r2);
    _mm256_storeu_pd(r + j + 12, r3);
  }
  for (; j + 4 <= cols; j += 4) {
    __m256d r0 = _mm256_loadu_pd(r + j);
    for (std::int64_t s = 0; s < k; ++s) {
      if (!takes_part(x[s * xinc])) continue;
      r0 = _mm256_sub_pd(
          r0, _mm256_mul_pd(_mm256_broadcast_sd(x + s * xinc), _mm256_loadu_pd(u + ldu * s + j)));
    }
    _mm256_storeu_pd(r + j, r0);
  }
  for (; j < cols; ++j) {
    double rj = r[j];
    for (std::int64_t s = 0; s < k; ++s) {
      const double xs = x[s * xinc];
      if (takes_part(xs)) rj = rj - xs * u[ldu * s + j];
    }
    r[j] = rj;
  }
}

void divide_row_avx2(std::int64_t cols, const double *r, double d, double *out) {
  const __m256d dv = _mm256_set1_pd(d);
  std::int64_t j = 0;
  for (; j + 4 <= cols; j += 4)
    _mm256_storeu_pd(out + j, _mm256_div_pd(_mm256_loadu_pd(r + j), dv));
  for (; j < cols; ++j) out[j] = r[j] / d;
}

// The largest magnitude first, with NaN lanes cleared to 0.0 so that the
// maximum never meets one, then its first position; both passes only
// compare, so the answer is the plain search's.
std::int64_t pivot_search_avx2(const double *r, std::int64_t count) {
  __m256d top = _mm256_setzero_pd();
  std::int64_t j = 0;
  for (; j + 4 <= count; j += 4) {
    const __m256d v = _mm256_loadu_pd(r + j);
    const __m256d number = _mm256_cmp_pd(v, v, _CMP_ORD_Q);
    top = _mm256_max_pd(_mm256_and_pd(magnitude(v), number), top);
  }
  alignas(32) double lanes[4];
  _mm256_store_pd(lanes, top);
  double t = 0.0;
  for (double l : lanes)
    if (l > t) t = l;
  for (; j < count; ++j) {
    const double a = std::fabs(r[j]);
    if (a > t) t = a;
  }
  if (!(t > 0.0)) return -1;
  const __m256d tv = _mm256_set1_pd(t);
  for (j = 0; j + 4 <= count; j += 4) {
    const int hit =
        _mm256_movemask_pd(_mm256_cmp_pd(magnitude(_mm256_loadu_pd(r + j)), tv, _CMP_EQ_OQ));
    if (hit != 0) return j + __builtin_ctz(static_cast<unsigned>(hit));
  }
  for (; std::fabs(r[j]) != t; ++j) {
  }
  return j;
}

bool all_take_part_avx2(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx) {
  __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  bool rest = true;
  for (std::int64_t s = 0; s < k; ++s) {
    const double *xs = x + ldx * s;
    std::int64_t i = 0;
    for (; i + 4 <= m; i += 4) all = _mm256_and_pd(all, taking_part(_mm256_loadu_pd(xs + i)));
    for (; i < m; ++i) rest &= takes_part(xs[i]);
  }
  return rest && _mm256_movemask_pd(all) == 0xF;
}

}  // namespace orvane

#endif
