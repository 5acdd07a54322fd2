// Shared cases of the ten vector routines.
#ifndef ORVANE_TEST_VECTOR_CASES_H
#define ORVANE_TEST_VECTOR_CASES_H

#include "cases.h"

namespace orvane_cases {
namespace vector_detail {

// The doubles whose bits a careless copy would change.
inline std::vector<double> specials() {
  return {1.5, kNegZero, 0.0, kPayloadNaN, kInf, -kInf, kSignallingNaN, -2.25, 4.9e-324};
}
inline double flipped(double x) { return from_bits(bits(x) ^ 0x8000000000000000ull); }
constexpr double kSentinel = 99.0;

inline void vini(const Api &api, Outcome &out) {
  double v[5];
  for (double &x : v) x = kSentinel;
  api.VIni(v, 4, 0.0, 3.0);
  out.expect_bits("VIni(4, 0, 3)", {0.0, 1.0, 2.0, 3.0, kSentinel}, v);
  api.VIni(v, 3, 3.0, 1.0);
  out.expect_bits("VIni(3, 3, 1)", {3.0, 2.0, 1.0}, v);
  api.VIni(v, 3, kPayloadNaN, kPayloadNaN);
  out.expect_bits("VIni equal NaN end points", {kPayloadNaN, kPayloadNaN, kPayloadNaN}, v);
  api.VIni(v, 2, kSignallingNaN, 1.0);  // unordered counts as equal
  out.expect_bits("VIni unordered end points", {kSignallingNaN, kSignallingNaN}, v);
  api.VIni(v, 0, 1.0, 2.0);
  out.expect_bits("VIni(0) writes nothing", {kSignallingNaN, kSignallingNaN, kPayloadNaN}, v);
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
}

inline void vswap(const Api &api, Outcome &out) {
  std::vector<double> a = specials(), b(a.size());
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<double>(i);
  const std::vector<double> a0 = a, b0 = b;
  api.VSwap(a.data(), b.data(), static_cast<int>(a.size()));
  out.expect_bits("VSwap first", b0, a);
  out.expect_bits("VSwap second", a0, b);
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
}

// The values of sine and cosine are the math library's; what the routines
// fix is one call per element, so the expectation is this process's own
// std::sin and std::cos, which both hosts link from the same math library
// as the module.
inline void vsin_vcos(const Api &api, Outcome &out) {
  std::vector<double> x = {0.0, kNegZero, 0.5, -1.25, 3.0, 1e-300, 100.0};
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
  const double empty = api.VNormMax(v, 0);
  out.expect((bits(empty) & 0x7FF8000000000000ull) == 0x7FF8000000000000ull,
             "VNormMax(0) is a quiet NaN");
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
}

}  // namespace vector_detail

inline const std::vector<Case> kVectorCases = {
    {"VIni", vector_detail::vini},
    {"VCpy", vector_detail::vcpy},
    {"VSwap", vector_detail::vswap},
    {"VSum", vector_detail::vsum},
    {"VSinVCos", vector_detail::vsin_vcos},
    {"VProdVNorm1", vector_detail::reductions},
    {"VNormMax", vector_detail::vnormmax},
    {"VProdT", vector_detail::vprodt},
};

}  // namespace orvane_cases

#endif
