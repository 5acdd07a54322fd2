// Shared cases of the matrix routines.
#ifndef ORVANE_TEST_MATRIX_CASES_H
#define ORVANE_TEST_MATRIX_CASES_H

#include "cases.h"

namespace orvane_cases {
namespace matrix_detail {

constexpr double kSentinel = 99.0;

inline std::vector<double> filled(std::size_t n, double x) { return std::vector<double>(n, x); }
inline std::vector<double> one_to(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

inline void mcpy(const Api &api, Outcome &out) {
  std::vector<double> a = one_to(6), d = filled(7, kSentinel);
  api.MCpy(Flag("T"), 1.0, a.data(), 2, 3, d.data());
  out.expect_bits("MCpy T", {1, 3, 5, 2, 4, 6, kSentinel}, d);
  api.MCpy(Flag("transpose"), 2.0, a.data(), 2, 3, d.data());
  out.expect_bits("MCpy T alpha 2", {2, 6, 10, 4, 8, 12, kSentinel}, d);
  api.MCpy(Flag("t"), -1.0, a.data(), 3, 2, d.data());
  out.expect_bits("MCpy t alpha -1", {-1, -4, -2, -5, -3, -6, kSentinel}, d);
  std::vector<double> s = {kNegZero, kPayloadNaN, kSignallingNaN, 2.5};
  api.MCpy(Flag("n"), 1.0, s.data(), 2, 2, d.data());
  out.expect_bits("MCpy n unit copies bits", {kNegZero, kPayloadNaN, kSignallingNaN, 2.5, -3, -6, kSentinel}, d);
  api.MCpy(Flag("N"), 1.0, a.data(), 0, 3, d.data());
  out.expect_bits("MCpy of no rows", {kNegZero, kPayloadNaN, kSignallingNaN, 2.5}, d.data());
}

inline void mini(const Api &api, Outcome &out) {
  double vet[5] = {1, 2, 3, 4, 5};
  std::vector<double> m = filled(10, kNaN);
  api.MIni(m.data(), 3, 3, vet);
  out.expect_bits("MIni 3 x 3", {1, 0, 0, 0, 2, 0, 0, 0, 3, kNaN}, m);
  m = filled(7, kNaN);
  api.MIni(m.data(), 3, 2, vet);
  out.expect_bits("MIni 3 x 2", {1, 0, 0, 0, 2, 0, kNaN}, m);
  m = filled(11, kNaN);
  api.MIni(m.data(), 2, 5, vet);
  out.expect_bits("MIni 2 x 5 runs past the diagonal", {1, 0, 0, 2, 0, 0, 4, 0, 0, 5, kNaN}, m);
  m = filled(5, kNaN);
  api.MIni(m.data(), 1, 4, vet);
  out.expect_bits("MIni 1 x 4", {1, 0, 3, 0, kNaN}, m);
  double odd[2] = {kPayloadNaN, kNegZero};
  m = filled(4, kSentinel);
  api.MIni(m.data(), 2, 2, odd);
  out.expect_bits("MIni copies the diagonal's bits", {kPayloadNaN, 0, 0, kNegZero}, m);
  api.MIni(m.data(), 0, 2, odd);
  out.expect_bits("MIni of no rows", {kPayloadNaN, 0, 0, kNegZero}, m);
}

inline void mcpyblock(const Api &api, Outcome &out) {
  std::vector<double> a = one_to(9), d = filled(9, kSentinel);
  // Columns of three rows in the source, four in the destination.
  api.MCpyBlock(Flag("N"), 1.0, a.data(), 3, 2, 2, d.data(), 4);
  out.expect_bits("MCpyBlock N", {1, 2, kSentinel, kSentinel, 4, 5, kSentinel, kSentinel, kSentinel}, d);
  d = filled(7, kSentinel);
  api.MCpyBlock(Flag("T"), 1.0, a.data(), 2, 2, 3, d.data(), 3);
  out.expect_bits("MCpyBlock T", {1, 3, 5, 2, 4, 6, kSentinel}, d);
  d = filled(9, kSentinel);
  api.MCpyBlock(Flag("t"), -1.0, a.data(), 3, 2, 2, d.data(), 4);
  out.expect_bits("MCpyBlock t alpha -1", {-1, -4, kSentinel, kSentinel, -2, -5, kSentinel, kSentinel, kSentinel}, d);
  // The same array with equal strides: 'T' copies the lower triangle over
  // the upper one.
  api.MCpyBlock(Flag("T"), 1.0, a.data(), 3, 3, 3, a.data(), 3);
  out.expect_bits("MCpyBlock T in place", {1, 2, 3, 2, 5, 6, 3, 6, 9}, a);
}

inline void msum(const Api &api, Outcome &out) {
  std::vector<double> a = one_to(6);
  struct Row {
    double alpha, start;
    std::vector<double> want;
  };
  const Row rows[] = {{1.0, 0.0, {1, 3, 5, 2, 4, 6}},
                      {-1.0, 10.0, {9, 7, 5, 8, 6, 4}},
                      {2.0, 10.0, {12, 16, 20, 14, 18, 22}}};
  for (const Row &r : rows) {
    std::vector<double> b = filled(6, r.start);
    b.push_back(kSentinel);
    api.MSum(Flag("T"), r.alpha, a.data(), 2, 3, b.data());
    std::vector<double> want = r.want;
    want.push_back(kSentinel);
    out.expect_bits("MSum T alpha " + std::to_string(r.alpha), want, b);
  }
  std::vector<double> b = filled(7, 10.0);
  api.MSum(Flag("n"), -1.0, a.data(), 2, 3, b.data());
  out.expect_bits("MSum n alpha -1", {9, 8, 7, 6, 5, 4, 10}, b);
}

inline void mvmul(const Api &api, Outcome &out) {
  double a[4] = {1, 2, 3, 4}, x[2] = {1, 1};
  std::vector<double> d = {kNaN, kNaN, kSentinel};
  api.MVMul(Flag("N"), 1.0, a, 2, 2, x, 0.0, d.data());
  out.expect_bits("MVMul N overwrites NaN", {4, 6, kSentinel}, d);
  api.MVMul(Flag("t"), 1.0, a, 2, 2, x, kNegZero, d.data());
  out.expect_bits("MVMul t, beta -0.0 overwrites", {3, 7, kSentinel}, d);
  d = {1, 1, kSentinel};
  api.MVMul(Flag("n"), 2.0, a, 2, 2, x, 3.0, d.data());
  out.expect_bits("MVMul alpha 2 beta 3", {11, 15, kSentinel}, d);
  d = {kNaN, kInf, 5, kSentinel};
  api.MVMul(Flag("N"), 1.0, a, 3, 0, x, 0.0, d.data());
  out.expect_bits("MVMul empty sum, beta 0", {0, 0, 0, kSentinel}, d);
  d = {1, -2, 5, kSentinel};
  api.MVMul(Flag("N"), 1.0, a, 3, 0, x, 2.0, d.data());
  out.expect_bits("MVMul empty sum, beta 2", {2, -4, 10, kSentinel}, d);
  d = {7, 7, 7};
  api.MVMul(Flag("N"), -1.0, a, 2, 0, x, 0.0, d.data());
  out.expect_bits("MVMul empty sum, alpha -1", {kNegZero, kNegZero, 7}, d);
}

inline void mmmul(const Api &api, Outcome &out) {
  double a[4] = {1, 2, 3, 4}, id[4] = {1, 0, 0, 1};
  std::vector<double> d = filled(5, kNaN);
  d[4] = kSentinel;
  api.MMMul(Flag("N"), 1.0, a, 2, 2, id, 2, 0.0, d.data());
  out.expect_bits("MMMul N by identity", {1, 2, 3, 4, kSentinel}, d);
  api.MMMul(Flag("T"), 1.0, a, 2, 2, id, 2, 0.0, d.data());
  out.expect_bits("MMMul T by identity", {1, 3, 2, 4, kSentinel}, d);
  api.MMMul(Flag("t"), 1.0, a, 2, 2, a, 2, 0.0, d.data());
  out.expect_bits("MMMul A^T A", {5, 11, 11, 25, kSentinel}, d);
  d = {1, 1, 1, 1, kSentinel};
  api.MMMul(Flag("n"), 2.0, a, 2, 2, id, 2, 1.0, d.data());
  out.expect_bits("MMMul alpha 2 beta 1", {3, 5, 7, 9, kSentinel}, d);
  d = {kNaN, kInf, kNaN, 3, kSentinel};
  api.MMMul(Flag("N"), 1.0, a, 2, 0, id, 2, 0.0, d.data());
  out.expect_bits("MMMul empty sum", {0, 0, 0, 0, kSentinel}, d);
}

}  // namespace matrix_detail

inline const std::vector<Case> kMatrixCases = {
    {"MCpy", matrix_detail::mcpy},
    {"MIni", matrix_detail::mini},
    {"MCpyBlock", matrix_detail::mcpyblock},
    {"MSum", matrix_detail::msum},
    {"MVMul", matrix_detail::mvmul},
    {"MMMul", matrix_detail::mmmul},
};

}  // namespace orvane_cases

#endif
