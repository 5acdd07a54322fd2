// The elimination's loops with SSE2, the baseline of x86-64 and of the
// 32-bit DLL: two rows or columns per instruction, separate multiplies and
// subtractions, so each lane computes exactly the portable loop's
// expression.
#include "kernels/elimination.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include <cmath>

namespace orvane {
namespace {

inline __m128d magnitude(__m128d x) {
  return _mm_and_pd(x, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
}

// All lanes whose multiplier takes part: 0.0 < |x|, false for a NaN.
inline __m128d taking_part(__m128d x) { return _mm_cmplt_pd(_mm_setzero_pd(), magnitude(x)); }

inline __m128d masked_step(__m128d c, __m128d x, __m128d u) {
  const __m128d part = taking_part(x);
  return _mm_or_pd(_mm_and_pd(part, _mm_sub_pd(c, _mm_mul_pd(x, u))), _mm_andnot_pd(part, c));
}

}  // namespace

void masked_update_sse2(std::int64_t m, std::int64_t cols, std::int64_t k, const double *x,
                        std::int64_t ldx, const double *u, std::int64_t ldu, double *c,
                        std::int64_t ldc) {
  for (std::int64_t j = 0; j < cols; ++j) {
    double *cj = c + ldc * j;
    const double *uj = u + j;
    std::int64_t i = 0;
    for (; i + 4 <= m; i += 4) {
      __m128d c0 = _mm_loadu_pd(cj + i), c1 = _mm_loadu_pd(cj + i + 2);
      for (std::int64_t s = 0; s < k; ++s) {
        const __m128d us = _mm_set1_pd(uj[ldu * s]);
        const double *xs = x + ldx * s + i;
        c0 = masked_step(c0, _mm_loadu_pd(xs), us);
        c1 = masked_step(c1, _mm_loadu_pd(xs + 2), us);
      }
      _mm_storeu_pd(cj + i, c0);
      _mm_storeu_pd(cj + i + 2, c1);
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

void row_update_sse2(std::int64_t cols, std::int64_t k, const double *x, std::int64_t xinc,
                     const double *u, std::int64_t ldu, double *r) {
  std::int64_t j = 0;
  for (; j + 8 <= cols; j += 8) {
    __m128d r0 = _mm_loadu_pd(r + j), r1 = _mm_loadu_pd(r + j + 2);
    __m128d r2 = _mm_loadu_pd(r + j + 4), r3 = _mm_loadu_pd(r + j + 6);
    for (std::int64_t s = 0; s < k; ++s) {
      if (!takes_part(x[s * xinc])) continue;
      const __m128d xs = _mm_set1_pd(x[s * xinc]);
      const double *us = u + ldu * s + j;
      r0 = _mm_sub_pd(r0, _mm_mul_pd(xs, _mm_loadu_pd(us)));
      r1 = _mm_sub_pd(r1, _mm_mul_pd(xs, _mm_loadu_pd(us + 2)));
      r2 = _mm_sub_pd(r2, _mm_mul_pd(xs, _mm_loadu_pd(us + 4)));
      r3 = _mm_sub_pd(r3, _mm_mul_pd(xs, _mm_loadu_pd(us + 6)));
    }
    _mm_storeu_pd(r + j, r0);
    _mm_storeu_pd(r + j + 2, r1);
    _mm_storeu_pd(r + j + 4, r2);
    _mm_storeu_pd(r + j + 6, r3);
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

void divide_row_sse2(std::int64_t cols, const double *r, double d, double *out) {
  const __m128d dv = _mm_set1_pd(d);
  std::int64_t j = 0;
  for (; j + 2 <= cols; j += 2) _mm_storeu_pd(out + j, _mm_div_pd(_mm_loadu_pd(r + j), dv));
  for (; j < cols; ++j) out[j] = r[j] / d;
}

// As pivot_search_avx2, two lanes at a time.
std::int64_t pivot_search_sse2(const double *r, std::int64_t count) {
  __m128d top = _mm_setzero_pd();
  std::int64_t j = 0;
  for (; j + 2 <= count; j += 2) {
    const __m128d v = _mm_loadu_pd(r + j);
    top = _mm_max_pd(_mm_and_pd(magnitude(v), _mm_cmpord_pd(v, v)), top);
  }
  alignas(16) double lanes[2];
  _mm_store_pd(lanes, top);
  double t = lanes[0] > lanes[1] ? lanes[0] : lanes[1];
  for (; j < count; ++j) {
    const double a = std::fabs(r[j]);
    if (a > t) t = a;
  }
  if (!(t > 0.0)) return -1;
  const __m128d tv = _mm_set1_pd(t);
  for (j = 0; j + 2 <= count; j += 2) {
    const int hit = _mm_movemask_pd(_mm_cmpeq_pd(magnitude(_mm_loadu_pd(r + j)), tv));
    if (hit != 0) return j + (hit & 1 ? 0 : 1);
  }
  for (; std::fabs(r[j]) != t; ++j) {
  }
  return j;
}

bool all_take_part_sse2(std::int64_t m, std::int64_t k, const double *x, std::int64_t ldx) {
  __m128d all = _mm_castsi128_pd(_mm_set1_epi32(-1));
  bool rest = true;
  for (std::int64_t s = 0; s < k; ++s) {
    const double *xs = x + ldx * s;
    std::int64_t i = 0;
    for (; i + 2 <= m; i += 2) all = _mm_and_pd(all, taking_part(_mm_loadu_pd(xs + i)));
    for (; i < m; ++i) rest &= takes_part(xs[i]);
  }
  return rest && _mm_movemask_pd(all) == 0x3;
}

}  // namespace orvane

#endif
