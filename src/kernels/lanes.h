// The lanes the kernels are written in: one struct per instruction set
// with the same few operations, so that each kernel body
// (kernels/gemm_tile.h, direct_body.h, stream_body.h, elimination_body.h)
// is written once and compiled for every path.
//
// Every operation is the plain IEEE operation on each lane (no fused
// multiply-add exists among them) or a pure move of bits: loads, stores,
// the sign flip and the selects never pass a value through arithmetic, so
// signalling NaNs and payloads survive them.
//
// Included only by the kernel files, inside their anonymous namespace: each
// file gets its own copy, compiled with its own ISA flags, so no code built
// for AVX2 can be shared with a baseline file by the linker.
//
// Requires <cstdint> and <cstring>; the x86 lanes, which a file asks for by
// defining ORVANE_X86_LANES, also <immintrin.h>; the NEON lanes
// (ORVANE_NEON_LANES), <arm_neon.h>.

#define ORVANE_LANE inline __attribute__((always_inline))

// The vector registers a kernel may keep busy: 8 in 32-bit x86 code, 16 on
// x86-64 (32 with AVX-512 and on AArch64, whose lanes say so themselves),
// and as many for the portable lanes, whose doubles the compiler keeps
// where it can.
#if defined(__i386__)
constexpr int kVectorRegisters = 8;
#else
constexpr int kVectorRegisters = 16;
#endif

// One double a lane, in portable C++.
struct PortableLanes {
  using R = double;
  using M = bool;
  static constexpr int W = 1;
  static constexpr int kRegisters = kVectorRegisters;
  static ORVANE_LANE R load(const double *p) { return *p; }
  static ORVANE_LANE void store(double *p, R v) { *p = v; }
  static ORVANE_LANE void stream(double *p, R v) { *p = v; }
  static ORVANE_LANE void fence() {}
  static ORVANE_LANE R set1(double x) { return x; }
  static ORVANE_LANE R iota() { return 0.0; }
  static ORVANE_LANE R add(R a, R b) { return a + b; }
  static ORVANE_LANE R sub(R a, R b) { return a - b; }
  static ORVANE_LANE R mul(R a, R b) { return a * b; }
  static ORVANE_LANE R div(R a, R b) { return a / b; }
  static ORVANE_LANE R flip(R v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    b ^= std::uint64_t{1} << 63;
    std::memcpy(&v, &b, sizeof b);
    return v;
  }
  // The sign bit cleared.
  static ORVANE_LANE R abs(R v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    b &= ~(std::uint64_t{1} << 63);
    std::memcpy(&v, &b, sizeof b);
    return v;
  }
  static ORVANE_LANE M greater(R a, R b) { return a > b; }
  // 0.0 < v, false for a NaN.
  static ORVANE_LANE M positive(R v) { return 0.0 < v; }
  static ORVANE_LANE M equal(R a, R b) { return a == b; }
  // The larger where a and b are ordered and not both zeros.
  static ORVANE_LANE R max(R a, R b) { return a > b ? a : b; }
  // Set where a or b is a NaN.
  static ORVANE_LANE M unordered(R a, R b) { return a != a || b != b; }
  static ORVANE_LANE M either(M a, M b) { return a || b; }
  static ORVANE_LANE M both(M a, M b) { return a && b; }
  static ORVANE_LANE bool any(M m) { return m; }
  static ORVANE_LANE bool all(M m) { return m; }
  // The lowest lane set in m (m has one).
  static ORVANE_LANE int lowest(M) { return 0; }
  // No loads and stores of the first few lanes: a run's last elements
  // are taken one at a time.
  static constexpr bool partial = false;
  static ORVANE_LANE R select(M m, R if_set, R if_clear) { return m ? if_set : if_clear; }
  static ORVANE_LANE double lane(R v, int) { return v; }
  // Lane l is column l's element at row j.
  static ORVANE_LANE R row1(const double *const *col, std::int64_t j) { return col[0][j]; }
  // The W x W tile of the registers v[0..W) transposed in place (lane l of
  // v[k] becomes lane k of v[l]), by moves only.
  static ORVANE_LANE void transpose(R *v) { (void)v; }
  // The first `count` lanes (1 <= count <= W) of a register loaded, the
  // others 0.0, or stored, the memory beyond them never touched.
  using P = int;
  static ORVANE_LANE P part(int count) { return count; }
  static ORVANE_LANE R load_part(P, const double *p) { return *p; }
  static ORVANE_LANE void store_part(double *p, P, R v) { *p = v; }
};

#ifdef ORVANE_X86_LANES

// Two doubles a lane, SSE2.
struct Sse2Lanes {
  using R = __m128d;
  using M = __m128d;
  static constexpr int W = 2;
  static constexpr int kRegisters = kVectorRegisters;
  static ORVANE_LANE R load(const double *p) { return _mm_loadu_pd(p); }
  static ORVANE_LANE void store(double *p, R v) { _mm_storeu_pd(p, v); }
  static ORVANE_LANE void stream(double *p, R v) { _mm_stream_pd(p, v); }
  static ORVANE_LANE void fence() { _mm_sfence(); }
  static ORVANE_LANE R set1(double x) { return _mm_set1_pd(x); }
  static ORVANE_LANE R iota() { return _mm_set_pd(1.0, 0.0); }
  static ORVANE_LANE R add(R a, R b) { return _mm_add_pd(a, b); }
  static ORVANE_LANE R sub(R a, R b) { return _mm_sub_pd(a, b); }
  static ORVANE_LANE R mul(R a, R b) { return _mm_mul_pd(a, b); }
  static ORVANE_LANE R div(R a, R b) { return _mm_div_pd(a, b); }
  static ORVANE_LANE R flip(R v) { return _mm_xor_pd(v, _mm_set1_pd(-0.0)); }
  static ORVANE_LANE R abs(R v) {
    return _mm_and_pd(v, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
  }
  static ORVANE_LANE M greater(R a, R b) { return _mm_cmpgt_pd(a, b); }
  static ORVANE_LANE M positive(R v) { return _mm_cmplt_pd(_mm_setzero_pd(), v); }
  static ORVANE_LANE M equal(R a, R b) { return _mm_cmpeq_pd(a, b); }
  static ORVANE_LANE R max(R a, R b) { return _mm_max_pd(a, b); }
  static ORVANE_LANE M unordered(R a, R b) { return _mm_cmpunord_pd(a, b); }
  static ORVANE_LANE M either(M a, M b) { return _mm_or_pd(a, b); }
  static ORVANE_LANE M both(M a, M b) { return _mm_and_pd(a, b); }
  static ORVANE_LANE bool any(M m) { return _mm_movemask_pd(m) != 0; }
  static ORVANE_LANE bool all(M m) { return _mm_movemask_pd(m) == 0x3; }
  static ORVANE_LANE int lowest(M m) {
    return __builtin_ctz(static_cast<unsigned>(_mm_movemask_pd(m)));
  }
  static constexpr bool partial = false;
  static ORVANE_LANE R select(M m, R if_set, R if_clear) {
    return _mm_or_pd(_mm_and_pd(m, if_set), _mm_andnot_pd(m, if_clear));
  }
  static ORVANE_LANE double lane(R v, int l) {
    double out[2];
    _mm_storeu_pd(out, v);
    return out[l];
  }
  static ORVANE_LANE R row1(const double *const *col, std::int64_t j) {
    return _mm_loadh_pd(_mm_load_sd(col[0] + j), col[1] + j);
  }
  static ORVANE_LANE void transpose(R *v) {
    const R t0 = _mm_unpacklo_pd(v[0], v[1]), t1 = _mm_unpackhi_pd(v[0], v[1]);
    v[0] = t0;
    v[1] = t1;
  }
  using P = int;
  static ORVANE_LANE P part(int count) { return count; }
  static ORVANE_LANE R load_part(P count, const double *p) {
    return count >= 2 ? _mm_loadu_pd(p) : _mm_load_sd(p);
  }
  static ORVANE_LANE void store_part(double *p, P count, R v) {
    if (count >= 2)
      _mm_storeu_pd(p, v);
    else
      _mm_store_sd(p, v);
  }
};

#ifdef __AVX2__
// Four doubles a lane, AVX2 (used without FMA).
struct Avx2Lanes {
  using R = __m256d;
  using M = __m256d;
  static constexpr int W = 4;
  static constexpr int kRegisters = kVectorRegisters;
  static ORVANE_LANE R load(const double *p) { return _mm256_loadu_pd(p); }
  static ORVANE_LANE void store(double *p, R v) { _mm256_storeu_pd(p, v); }
  static ORVANE_LANE void stream(double *p, R v) { _mm256_stream_pd(p, v); }
  static ORVANE_LANE void fence() { _mm_sfence(); }
  static ORVANE_LANE R set1(double x) { return _mm256_set1_pd(x); }
  static ORVANE_LANE R iota() { return _mm256_set_pd(3.0, 2.0, 1.0, 0.0); }
  static ORVANE_LANE R add(R a, R b) { return _mm256_add_pd(a, b); }
  static ORVANE_LANE R sub(R a, R b) { return _mm256_sub_pd(a, b); }
  static ORVANE_LANE R mul(R a, R b) { return _mm256_mul_pd(a, b); }
  static ORVANE_LANE R div(R a, R b) { return _mm256_div_pd(a, b); }
  static ORVANE_LANE R flip(R v) { return _mm256_xor_pd(v, _mm256_set1_pd(-0.0)); }
  static ORVANE_LANE R abs(R v) {
    return _mm256_and_pd(v, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
  }
  static ORVANE_LANE M greater(R a, R b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
  // Only predicates that SSE already had: valgrind takes the AVX-only
  // NEQ_OQ for NEQ_UQ, which would let a NaN through.
  static ORVANE_LANE M positive(R v) { return _mm256_cmp_pd(_mm256_setzero_pd(), v, _CMP_LT_OS); }
  static ORVANE_LANE M equal(R a, R b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
  static ORVANE_LANE R max(R a, R b) { return _mm256_max_pd(a, b); }
  static ORVANE_LANE M unordered(R a, R b) { return _mm256_cmp_pd(a, b, _CMP_UNORD_Q); }
  static ORVANE_LANE M either(M a, M b) { return _mm256_or_pd(a, b); }
  static ORVANE_LANE M both(M a, M b) { return _mm256_and_pd(a, b); }
  static ORVANE_LANE bool any(M m) { return _mm256_movemask_pd(m) != 0; }
  static ORVANE_LANE bool all(M m) { return _mm256_movemask_pd(m) == 0xF; }
  static ORVANE_LANE int lowest(M m) {
    return __builtin_ctz(static_cast<unsigned>(_mm256_movemask_pd(m)));
  }
  static constexpr bool partial = false;
  static ORVANE_LANE R select(M m, R if_set, R if_clear) {
    return _mm256_blendv_pd(if_clear, if_set, m);
  }
  static ORVANE_LANE double lane(R v, int l) {
    double out[4];
    _mm256_storeu_pd(out, v);
    return out[l];
  }
  static ORVANE_LANE R row1(const double *const *col, std::int64_t j) {
    const __m128d lo = _mm_loadh_pd(_mm_load_sd(col[0] + j), col[1] + j);
    const __m128d hi = _mm_loadh_pd(_mm_load_sd(col[2] + j), col[3] + j);
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(lo), hi, 1);
  }
  static ORVANE_LANE void transpose(R *v) {
    const R t0 = _mm256_unpacklo_pd(v[0], v[1]), t1 = _mm256_unpackhi_pd(v[0], v[1]);
    const R t2 = _mm256_unpacklo_pd(v[2], v[3]), t3 = _mm256_unpackhi_pd(v[2], v[3]);
    v[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    v[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    v[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    v[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
  }
  // Loads through a mask made from the count (masked-off lanes are not
  // read and load as 0.0; a loop makes the mask once); stores by the
  // count, since masked stores are slow on AMD cores (about 12 cycles each
  // on Zen 3).  The count travels in an integer register.
  using P = int;
  static ORVANE_LANE P part(int count) { return count; }
  static ORVANE_LANE R load_part(P count, const double *p) {
    return _mm256_maskload_pd(
        p, _mm256_cmpgt_epi64(_mm256_set1_epi64x(count), _mm256_set_epi64x(3, 2, 1, 0)));
  }
  static ORVANE_LANE void store_part(double *p, P count, R v) {
    const __m128d lo = _mm256_castpd256_pd128(v);
    switch (count) {
      case 1:
        _mm_store_sd(p, lo);
        break;
      case 2:
        _mm_storeu_pd(p, lo);
        break;
      case 3:
        _mm_storeu_pd(p, lo);
        _mm_store_sd(p + 2, _mm256_extractf128_pd(v, 1));
        break;
      default:
        _mm256_storeu_pd(p, v);
    }
  }
};
#endif

#ifdef __AVX512F__
// GCC 12's 512-bit intrinsics pass _mm512_undefined_pd() as the unused
// source of their masked forms, which its -W(maybe-)uninitialized takes for
// an uninitialised read: silenced around these lanes alone (GCC applies
// the pragma to each use inlined through them), so the rest of a file that
// includes them keeps the warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Eight doubles a lane, AVX-512F with DQ (the xor of the sign flip);
// without FMA.  Comparisons give opmasks, a select is a masked move, and
// the first few lanes load and store alone.
// It has no row1 and transpose: the kernels that need them take AVX2's
// lanes on this path (kernels/stream_avx512.cpp).
struct Avx512Lanes {
  using R = __m512d;
  using M = __mmask8;
  static constexpr int W = 8;
  static constexpr int kRegisters = kVectorRegisters == 8 ? 8 : 32;
  static ORVANE_LANE R load(const double *p) { return _mm512_loadu_pd(p); }
  static ORVANE_LANE void store(double *p, R v) { _mm512_storeu_pd(p, v); }
  static ORVANE_LANE void stream(double *p, R v) { _mm512_stream_pd(p, v); }
  static ORVANE_LANE void fence() { _mm_sfence(); }
  static ORVANE_LANE R set1(double x) { return _mm512_set1_pd(x); }
  static ORVANE_LANE R iota() { return _mm512_set_pd(7.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.0, 0.0); }
  static ORVANE_LANE R add(R a, R b) { return _mm512_add_pd(a, b); }
  static ORVANE_LANE R sub(R a, R b) { return _mm512_sub_pd(a, b); }
  static ORVANE_LANE R mul(R a, R b) { return _mm512_mul_pd(a, b); }
  static ORVANE_LANE R div(R a, R b) { return _mm512_div_pd(a, b); }
  static ORVANE_LANE R flip(R v) { return _mm512_xor_pd(v, _mm512_set1_pd(-0.0)); }
  static ORVANE_LANE R abs(R v) {
    return _mm512_castsi512_pd(
        _mm512_and_si512(_mm512_castpd_si512(v), _mm512_set1_epi64(0x7FFFFFFFFFFFFFFF)));
  }
  static ORVANE_LANE M greater(R a, R b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
  static ORVANE_LANE M positive(R v) {
    return _mm512_cmp_pd_mask(_mm512_setzero_pd(), v, _CMP_LT_OS);
  }
  static ORVANE_LANE M equal(R a, R b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
  static ORVANE_LANE R max(R a, R b) { return _mm512_max_pd(a, b); }
  static ORVANE_LANE M unordered(R a, R b) {
    return _mm512_cmp_pd_mask(a, b, _CMP_UNORD_Q);
  }
  static ORVANE_LANE M either(M a, M b) { return static_cast<M>(a | b); }
  static ORVANE_LANE M both(M a, M b) { return static_cast<M>(a & b); }
  static ORVANE_LANE bool any(M m) { return m != 0; }
  static ORVANE_LANE bool all(M m) { return m == 0xFF; }
  static ORVANE_LANE int lowest(M m) { return __builtin_ctz(static_cast<unsigned>(m)); }
  // Loads and stores of the first few lanes: the lanes beyond a run are
  // never touched, and load as 0.0 (or `fill`).
  static constexpr bool partial = true;
  static ORVANE_LANE M first(std::int64_t count) {
    return count >= W ? static_cast<M>(0xFF) : static_cast<M>((1u << count) - 1u);
  }
  static ORVANE_LANE R load_first(M m, const double *p) { return _mm512_maskz_loadu_pd(m, p); }
  static ORVANE_LANE R load_first(M m, const double *p, R fill) {
    return _mm512_mask_loadu_pd(fill, m, p);
  }
  static ORVANE_LANE void store_first(double *p, M m, R v) { _mm512_mask_storeu_pd(p, m, v); }
  // The other lanes' names for the first few lanes.
  using P = M;
  static ORVANE_LANE P part(int count) { return first(count); }
  static ORVANE_LANE R load_part(P m, const double *p) { return load_first(m, p); }
  static ORVANE_LANE void store_part(double *p, P m, R v) { store_first(p, m, v); }
  static ORVANE_LANE R select(M m, R if_set, R if_clear) {
    return _mm512_mask_mov_pd(if_clear, m, if_set);
  }
  static ORVANE_LANE double lane(R v, int l) {
    double out[8];
    _mm512_storeu_pd(out, v);
    return out[l];
  }
};
#pragma GCC diagnostic pop
#endif

#endif

#ifdef ORVANE_NEON_LANES
// Two doubles a lane, AArch64's Advanced SIMD (NEON), with 32 registers.
// Comparisons give lanes of all ones or zeros.  Its own maximum (FMAX)
// returns a NaN operand and orders -0.0 below 0.0, so max is a compare and
// a select, as the other lanes' "a > b ? a : b".  There is no
// non-temporal store among the intrinsics (STNP is only a hint, taken
// differently by each core), so a streamed store is a plain one.
struct NeonLanes {
  using R = float64x2_t;
  using M = uint64x2_t;
  static constexpr int W = 2;
  static constexpr int kRegisters = 32;
  static ORVANE_LANE R load(const double *p) { return vld1q_f64(p); }
  static ORVANE_LANE void store(double *p, R v) { vst1q_f64(p, v); }
  static ORVANE_LANE void stream(double *p, R v) { vst1q_f64(p, v); }
  static ORVANE_LANE void fence() {}
  static ORVANE_LANE R set1(double x) { return vdupq_n_f64(x); }
  static ORVANE_LANE R iota() { return vcombine_f64(vdup_n_f64(0.0), vdup_n_f64(1.0)); }
  static ORVANE_LANE R add(R a, R b) { return vaddq_f64(a, b); }
  static ORVANE_LANE R sub(R a, R b) { return vsubq_f64(a, b); }
  static ORVANE_LANE R mul(R a, R b) { return vmulq_f64(a, b); }
  static ORVANE_LANE R div(R a, R b) { return vdivq_f64(a, b); }
  static ORVANE_LANE R flip(R v) {
    return vreinterpretq_f64_u64(
        veorq_u64(vreinterpretq_u64_f64(v), vdupq_n_u64(std::uint64_t{1} << 63)));
  }
  static ORVANE_LANE R abs(R v) {
    return vreinterpretq_f64_u64(
        vbicq_u64(vreinterpretq_u64_f64(v), vdupq_n_u64(std::uint64_t{1} << 63)));
  }
  static ORVANE_LANE M greater(R a, R b) { return vcgtq_f64(a, b); }
  static ORVANE_LANE M positive(R v) { return vcgtq_f64(v, vdupq_n_f64(0.0)); }
  static ORVANE_LANE M equal(R a, R b) { return vceqq_f64(a, b); }
  static ORVANE_LANE R max(R a, R b) { return vbslq_f64(vcgtq_f64(a, b), a, b); }
  // A lane equals itself unless it is a NaN.
  static ORVANE_LANE M unordered(R a, R b) {
    return veorq_u64(vandq_u64(vceqq_f64(a, a), vceqq_f64(b, b)), vdupq_n_u64(~std::uint64_t{0}));
  }
  static ORVANE_LANE M either(M a, M b) { return vorrq_u64(a, b); }
  static ORVANE_LANE M both(M a, M b) { return vandq_u64(a, b); }
  static ORVANE_LANE bool any(M m) { return vmaxvq_u32(vreinterpretq_u32_u64(m)) != 0; }
  static ORVANE_LANE bool all(M m) { return vminvq_u32(vreinterpretq_u32_u64(m)) != 0; }
  static ORVANE_LANE int lowest(M m) { return vgetq_lane_u64(m, 0) != 0 ? 0 : 1; }
  static constexpr bool partial = false;
  static ORVANE_LANE R select(M m, R if_set, R if_clear) { return vbslq_f64(m, if_set, if_clear); }
  static ORVANE_LANE double lane(R v, int l) { return l == 0 ? vgetq_lane_f64(v, 0) : vgetq_lane_f64(v, 1); }
  static ORVANE_LANE R row1(const double *const *col, std::int64_t j) {
    return vcombine_f64(vld1_f64(col[0] + j), vld1_f64(col[1] + j));
  }
  static ORVANE_LANE void transpose(R *v) {
    const R t0 = vzip1q_f64(v[0], v[1]), t1 = vzip2q_f64(v[0], v[1]);
    v[0] = t0;
    v[1] = t1;
  }
  using P = int;
  static ORVANE_LANE P part(int count) { return count; }
  static ORVANE_LANE R load_part(P count, const double *p) {
    return count >= 2 ? vld1q_f64(p) : vcombine_f64(vld1_f64(p), vdup_n_f64(0.0));
  }
  static ORVANE_LANE void store_part(double *p, P count, R v) {
    if (count >= 2)
      vst1q_f64(p, v);
    else
      vst1_f64(p, vget_low_f64(v));
  }
};
#endif
