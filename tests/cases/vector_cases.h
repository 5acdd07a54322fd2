// Shared cases of the ten vector routines: the one table of their
// behaviours, run by the Linux suite and by the hosts of both Windows DLLs.
#ifndef ORVANE_TEST_VECTOR_CASES_H
#define ORVANE_TEST_VECTOR_CASES_H

#include <cstdint>
#include <limits>

#include "cases.h"

namespace orvane_cases {
namespace vector_detail {

// The doubles whose bits a careless copy would change.
inline std::vector<double> specials() {
  return {1.5, kNegZero, 0.0, kPayloadNaN, kInf, -kInf, kSignallingNaN, -2.25, 4.9e-324};
}
inline double flipped(double x) { return from_bits(bits(x) ^ 0x8000000000000000ull); }
constexpr double kSentinel = 99.0;

// Values that are neither small integers nor repeated, so that a wrong
// index shows.
inline std::vector<double> distinct(int n, int seed) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(((i + 1) * 0.318309886 + seed * 0.1234567) * (i % 2 ? -1 : 1));
  return v;
}

inline void vini(const Api &api, Outcome &out) {
  const double step = (1e-20 - -1.0) / 3.0;
  struct Row {
    int n;
    double first, last;
    std::vector<double> want;
  };
  const Row rows[] = {
      {4, 0.0, 3.0, {0.0, 1.0, 2.0, 3.0}},
      {1, 5.0, 7.0, {5.0}},
      {3, 2.5, 2.5, {2.5, 2.5, 2.5}},
      {3, 3.0, 1.0, {3.0, 2.0, 1.0}},
      {3, 1.0, kNaN, {1.0, 1.0, 1.0}},
      {2, kNegZero, 1.0, {0.0, 1.0}},  // 0 * step + -0.0 is +0.0
      // The last value is 3 * step - 1, about 0, never wLast itself.
      {4, -1.0, 1e-20, {-1.0, step - 1.0, 2.0 * step - 1.0, 3.0 * step - 1.0}},
      // Equal (or unordered) end points are copied bit for bit.
      {3, kNegZero, kNegZero, {kNegZero, kNegZero, kNegZero}},
      {3, kPayloadNaN, kPayloadNaN, {kPayloadNaN, kPayloadNaN, kPayloadNaN}},
      {3, kSignallingNaN, kSignallingNaN, {kSignallingNaN, kSignallingNaN, kSignallingNaN}},
      {2, kSignallingNaN, 1.0, {kSignallingNaN, kSignallingNaN}},
      {2, kPayloadNaN, 1.0, {kPayloadNaN, kPayloadNaN}},
      {0, 1.0, 2.0, {}},
  };
  for (const Row &r : rows) {
    std::vector<double> v(static_cast<std::size_t>(r.n) + 1, kSentinel), want = r.want;
    want.push_back(kSentinel);
    api.VIni(v.data(), r.n, r.first, r.last);
    out.expect_bits("VIni(" + std::to_string(r.n) + ", " + std::to_string(r.first) + ", " +
                        std::to_string(r.last) + ")",
                    want, v);
  }
}

inline void vcpy(const Api &api, Outcome &out) {
  std::vector<double> src = specials();
  const int n = static_cast<int>(src.size());
  for (double alpha : {1.0, kNaN, -1.0}) {
    std::vector<double> dest(src.size() + 1, kSentinel), want;
    for (double x : src) want.push_back(alpha == -1.0 ? flipped(x) : x);
    want.push_back(kSentinel);
    api.VCpy(alpha, src.data(), dest.data(), n);
    out.expect_bits("VCpy unit cases, alpha " + std::to_string(alpha), want, dest);
  }
  double a[3] = {2.0, -4.0, 0.0}, d[3];
  api.VCpy(0.5, a, d, 3);
  out.expect_bits("VCpy(0.5)", {1.0, -2.0, 0.0}, d);
  std::vector<double> x = distinct(9, 1), y(9), want;
  for (double e : x) want.push_back(0.7 * e);
  api.VCpy(0.7, x.data(), y.data(), 9);
  out.expect_bits("VCpy(0.7)", want, y);
  want.clear();
  for (double e : x) want.push_back(2.0 * e);
  api.VCpy(2.0, x.data(), x.data(), 9);
  out.expect_bits("VCpy(2) in place", want, x);
}

// Overlapping runs give the ascending loop's result.
inline void vcpy_overlaps(const Api &api, Outcome &out) {
  std::vector<double> v = {1, 2, 3, 4, 5, 6};
  api.VCpy(1.0, v.data(), v.data() + 1, 5);  // the first element runs along
  out.expect_bits("VCpy one element on", {1, 1, 1, 1, 1, 1}, v);
  std::vector<double> w = {1, 2, 3, 4, 5, 6};
  api.VCpy(-1.0, w.data(), w.data() + 2, 4);
  out.expect_bits("VCpy(-1) two elements on", {1, 2, -1, -2, 1, 2}, w);
  std::vector<double> u = {1, 2, 3, 4, 5, 6};
  api.VCpy(1.0, u.data() + 1, u.data(), 5);  // source ahead: a shift down
  out.expect_bits("VCpy one element back", {2, 3, 4, 5, 6, 6}, u);
  std::vector<double> s = specials();
  api.VCpy(1.0, s.data(), s.data(), static_cast<int>(s.size()));
  out.expect_bits("VCpy onto itself", specials(), s);
}

inline void vswap(const Api &api, Outcome &out) {
  std::vector<double> a = specials(), b(a.size());
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<double>(i);
  const std::vector<double> a0 = a, b0 = b;
  api.VSwap(a.data(), b.data(), static_cast<int>(a.size()));
  out.expect_bits("VSwap first", b0, a);
  out.expect_bits("VSwap second", a0, b);
  api.VSwap(a.data(), a.data(), static_cast<int>(a.size()));
  out.expect_bits("VSwap with itself", b0, a);
}

inline void vsum(const Api &api, Outcome &out) {
  struct Row {
    double alpha;
    std::vector<double> want;
  };
  const Row rows[] = {{1.0, {11.0, 18.0, 27.0}},
                      {-1.0, {9.0, 22.0, 33.0}},
                      {2.0, {12.0, 16.0, 24.0}},
                      {kNaN, {11.0, 18.0, 27.0}}};
  for (const Row &r : rows) {
    double a[3] = {1.0, -2.0, -3.0}, b[4] = {10.0, 20.0, 30.0, kSentinel};
    api.VSum(r.alpha, a, 3, b);
    std::vector<double> want = r.want;
    want.push_back(kSentinel);
    out.expect_bits("VSum alpha " + std::to_string(r.alpha), want, b);
  }
  const std::vector<double> a = distinct(7, 2), b0 = distinct(7, 3);
  for (double alpha : {1.0, kNaN, -1.0, 0.3}) {
    std::vector<double> b = b0, want;
    for (int i = 0; i < 7; ++i)
      want.push_back(alpha == -1.0 ? b0[i] - a[i] : alpha == 0.3 ? alpha * a[i] + b0[i] : a[i] + b0[i]);
    api.VSum(alpha, a.data(), 7, b.data());
    out.expect_bits("VSum in its order, alpha " + std::to_string(alpha), want, b);
  }
  // One array for both operands.
  double v[4] = {1.5, -2.0, kInf, 0.0};
  api.VSum(-1.0, v, 4, v);
  out.expect_bits("VSum(-1) with itself", {0.0, 0.0}, v);
  out.expect(std::isnan(v[2]), "VSum(-1) with itself: Inf - Inf is NaN");
  double w[2] = {1.5, -2.0};
  api.VSum(1.0, w, 2, w);
  out.expect_bits("VSum(1) with itself", {3.0, -4.0}, w);
}

// The values of sine and cosine are the math library's; what the routines
// fix is one call per element, so the expectation is this process's own
// std::sin and std::cos, which both hosts link from the same math library
// as the module.
inline void vsin_vcos(const Api &api, Outcome &out) {
  std::vector<double> x = {0.0, kNegZero, 0.5, -1.25, 3.0, 1e-300, 100.0, 1e300, kInf, kNaN};
  const int n = static_cast<int>(x.size());
  std::vector<double> want_sin, want_cos;
  for (double t : x) {
    volatile double at_run_time = t;  // not folded by the compiler
    want_sin.push_back(std::sin(at_run_time));
    want_cos.push_back(std::cos(at_run_time));
  }
  std::vector<double> y(x.size());
  api.VSin(x.data(), n, y.data());
  out.expect_bits("VSin", want_sin, y);
  out.expect_bits("VSin keeps -0.0", kNegZero, y[1]);
  api.VCos(x.data(), n, y.data());
  out.expect_bits("VCos", want_cos, y);
  out.expect_bits("VCos(0)", 1.0, y[0]);
  api.VSin(x.data(), n, x.data());  // in place
  out.expect_bits("VSin in place", want_sin, x);
}

inline void reductions(const Api &api, Outcome &out) {
  double a[3] = {1.0, 2.0, 3.0}, b[3] = {4.0, -5.0, 6.0};
  out.expect_bits("VProd", 12.0, api.VProd(a, b, 3));
  out.expect_bits("VProd(0) is +0.0", 0.0, api.VProd(a, b, 0));
  double c[3] = {1.0, -2.0, 3.5};
  out.expect_bits("VNorm1 is the signed sum", 2.5, api.VNorm1(c, 3));
  double z[2] = {kNegZero, kNegZero};
  out.expect_bits("VNorm1 starts from +0.0", 0.0, api.VNorm1(z, 2));
  const std::vector<double> x = distinct(11, 4), y = distinct(11, 5);
  double s = 0.0;
  for (int i = 0; i < 11; ++i) s = y[i] * x[i] + s;
  out.expect_bits("VProd from 0.0 ascending", s,
                  api.VProd(x.data(), y.data(), 11));
  // The order shows: 1e16 + 1 - 1e16 is 0 ascending, not 1.
  double big[3] = {1e16, 1.0, -1e16}, ones[3] = {1, 1, 1};
  out.expect_bits("VProd ascending order", 0.0, api.VProd(big, ones, 3));
  out.expect_bits("VProd of -0.0 starts from +0.0", 0.0, api.VProd(z, ones, 1));
  double n1[6] = {1.0, -1.0, 2.5, 1e16, 0.5, -1e16};
  out.expect_bits("VNorm1 signed", 0.0, api.VNorm1(n1, 2));
  out.expect_bits("VNorm1 of three", 2.5, api.VNorm1(n1, 3));
  out.expect_bits("VNorm1 ascending: 0.5 is lost against 1e16", 0.0, api.VNorm1(n1 + 3, 3));
  out.expect_bits("VNorm1(0) is +0.0", 0.0, api.VNorm1(n1, 0));
}

inline void vnormmax(const Api &api, Outcome &out) {
  double v[4] = {-3.0, 5.0, 5.0, -7.0};
  out.expect_bits("VNormMax signed", 5.0, api.VNormMax(v, 4));
  double w[3] = {3.0, kNaN, 2.0};
  out.expect_bits("VNormMax NaN replaced by the next", 2.0, api.VNormMax(w, 3));
  double p[2] = {1.0, kPayloadNaN};
  out.expect_bits("VNormMax takes a NaN", returned_bits(bits(kPayloadNaN)),
                  api.VNormMax(p, 2));
  double s[1] = {kSignallingNaN};
  out.expect_bits("VNormMax single signalling NaN", returned_bits(bits(kSignallingNaN)),
                  api.VNormMax(s, 1));
  struct Row {
    std::vector<double> v;
    double want;
  };
  const Row rows[] = {
      {{-5.0, 1.0}, 1.0},      {{7.0}, 7.0},
      {{kNaN, 3.0}, 3.0},      {{3.0, kNaN}, kNaN},
      {{3.0, kNaN, 2.0}, 2.0}, {{kNegZero, 0.0}, kNegZero},
      {{0.0, kNegZero}, 0.0},  {{-kInf, -1e308, -kInf}, -1e308},
      {{kPayloadNaN}, kPayloadNaN},
  };
  for (const Row &r : rows) {
    std::vector<double> x = r.v;
    out.expect_bits("VNormMax of " + std::to_string(x.size()) + " starting " + std::to_string(x[0]),
                    returned_bits(bits(r.want)),
                    api.VNormMax(x.data(), static_cast<int>(x.size())));
  }
  // No element: nothing is read, and the result is a quiet NaN.
  for (std::int32_t n : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    const double empty = api.VNormMax(nullptr, n);
    out.expect((bits(empty) & 0x7FF8000000000000ull) == 0x7FF8000000000000ull,
               "VNormMax(" + std::to_string(n) + ") is a quiet NaN");
  }
}

inline void vprodt(const Api &api, Outcome &out) {
  double a[3] = {1.5, kNegZero, kPayloadNaN}, b[3] = {1.0, -1.0, 2.0};
  double m[10];
  for (double &x : m) x = kSentinel;
  api.VProdT(1.0, a, 3, b, 3, m);
  out.expect_bits("VProdT unit column", {1.5, kNegZero, kPayloadNaN}, m);
  out.expect_bits("VProdT negated column", {-1.5, 0.0, flipped(kPayloadNaN)}, m + 3);
  out.expect_bits("VProdT general column", {3.0, kNegZero}, m + 6);
  out.expect(std::isnan(m[8]), "VProdT general column keeps the NaN");
  out.expect_bits("VProdT writes 3 x 3 only", kSentinel, m[9]);
  api.VProdT(-0.5, a, 2, b, 2, m);  // factors -0.5 and 0.5
  out.expect_bits("VProdT scaled", {-0.75, 0.0, 0.75, kNegZero}, m);
  double c[2] = {1, 2}, f[3] = {3, 4, 5}, p[7];
  for (double &x : p) x = kSentinel;
  api.VProdT(2.0, c, 2, f, 3, p);
  out.expect_bits("VProdT column by column", {6, 12, 8, 16, 10, 20, kSentinel}, p);
  double fn[2] = {kNaN, 4.0};
  api.VProdT(2.0, c, 2, fn, 2, p);  // a NaN factor copies the column unscaled
  out.expect_bits("VProdT NaN factor", {1, 2, 8, 16}, p);
  // Factors 1, -1 and 0.5 times dAlpha 1 and -1: the unit cases move bits.
  std::vector<double> col = specials(), want1, want2;
  const int n = static_cast<int>(col.size());
  double fu[3] = {1.0, -1.0, 0.5};
  std::vector<double> q(3 * col.size());
  api.VProdT(1.0, col.data(), n, fu, 3, q.data());
  for (double x : col) want1.push_back(x);
  for (double x : col) want1.push_back(flipped(x));
  out.expect_bits("VProdT unit factors", want1, q.data());
  api.VProdT(-1.0, col.data(), n, fu, 3, q.data());  // factors -1, 1, -0.5
  for (double x : col) want2.push_back(flipped(x));
  for (double x : col) want2.push_back(x);
  out.expect_bits("VProdT negated unit factors", want2, q.data());
}

// A zero or negative length touches nothing: with null arrays any access
// at all would crash.
inline void empty_lengths(const Api &api, Outcome &out) {
  for (std::int32_t n : {0, -1, -1000000, std::numeric_limits<std::int32_t>::min()}) {
    const std::string len = " n " + std::to_string(n);
    api.VIni(nullptr, n, 0.0, 1.0);
    api.VCpy(2.0, nullptr, nullptr, n);
    api.VSwap(nullptr, nullptr, n);
    api.VSum(2.0, nullptr, n, nullptr);
    api.VSin(nullptr, n, nullptr);
    api.VCos(nullptr, n, nullptr);
    out.expect_bits("VProd" + len, 0.0, api.VProd(nullptr, nullptr, n));
    out.expect_bits("VNorm1" + len, 0.0, api.VNorm1(nullptr, n));
    double b[2] = {1.0, 2.0};
    api.VProdT(2.0, nullptr, n, nullptr, n, nullptr);
    api.VProdT(2.0, nullptr, n, b, 2, nullptr);
  }
}

}  // namespace vector_detail

inline const std::vector<Case> kVectorCases = {
    {"VIni", vector_detail::vini},
    {"VCpy", vector_detail::vcpy},
    {"VCpyOverlaps", vector_detail::vcpy_overlaps},
    {"VSwap", vector_detail::vswap},
    {"VSum", vector_detail::vsum},
    {"VSinVCos", vector_detail::vsin_vcos},
    {"VProdVNorm1", vector_detail::reductions},
    {"VNormMax", vector_detail::vnormmax},
    {"VProdT", vector_detail::vprodt},
    {"EmptyLengths", vector_detail::empty_lengths},
};

}  // namespace orvane_cases

#endif
