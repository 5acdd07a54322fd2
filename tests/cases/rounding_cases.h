// Cases whose expected bits only the documented evaluation gives: each sum
// from 0.0 in ascending order, each product rounded to a double before it
// is added (no fused multiply-add), powers from pow.  A kernel that fuses,
// reorders or splits a sum, or makes powers by repeated multiplication,
// gets at least one of these wrong.
//
// Two effects make the traps.  (1 + 2^-27)(1 - 2^-27) = 1 - 2^-54 exactly,
// which rounds to 1.0 (a tie, to even): added to -1 it gives +0.0, where a
// fused multiply-add gives -2^-54.  And 1e16 + 1 is a tie between 1e16 and
// 1e16 + 2 that rounds to 1e16 (even): ones added one at a time to 1e16 are
// all lost, where any sum that adds some of them together first is not
// 1e16.  Every expected value below was checked with IEEE double arithmetic
// (Python floats) and exact rationals, with the faulty variants beside it.
#ifndef ORVANE_TEST_ROUNDING_CASES_H
#define ORVANE_TEST_ROUNDING_CASES_H

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "cases.h"

namespace orvane_cases {
namespace rounding_detail {

constexpr double kE = 0x1p-27;

// n copies of fill, then the listed values at the given positions.
inline std::vector<double> spread(std::size_t n, double fill,
                                  std::initializer_list<std::pair<std::size_t, double>> at) {
  std::vector<double> v(n, fill);
  for (const auto &p : at) v[p.first] = p.second;
  return v;
}

inline void vprod(const Api &api, Outcome &out) {
  struct Row {
    const char *what;
    std::vector<double> x, y;
    double want;
  };
  const Row rows[] = {
      // -1, then 1 - 2^-54 rounded to 1.0: +0.0.  The two terms are 16
      // apart, in the same lane of any split into 2, 4, 8 or 16 lanes.
      {"VProd without a fused multiply-add", spread(17, 0.0, {{0, -1.0}, {16, 1 + kE}}),
       spread(17, 0.0, {{0, 1.0}, {16, 1 - kE}}), 0.0},
      // 1e16 and 32 ones, each lost in turn.  Descending gives 1e16 + 32,
      // four lanes 1e16 + 24.
      {"VProd in ascending order", spread(33, 1.0, {{0, 1e16}}), spread(33, 1.0, {}), 1e16},
  };
  for (const Row &r : rows) {
    std::vector<double> x = r.x, y = r.y;
    out.expect_bits(r.what, r.want, api.VProd(x.data(), y.data(), static_cast<int>(x.size())));
  }
}

// One product of a 50 x 1200 matrix A and a 1200 x 30 matrix B, large
// enough for any blocked kernel and longer in k than any block of k.  A and
// B are zero but for three rows of A and two columns of B:
//   row 3   (1e16, 1, 1, ..., 1)        column 5   (1, 1, ..., 1)
//   row 37  (-1, 0, ..., 0, 1 + 2^-27)  column 29  (1, 0, ..., 0, 1 - 2^-27)
//   row 49  (1 - 2^-27, 0, ..., 0)
// so that
//   s(3, 5) = 1e16 (the 1199 ones lost), s(3, 29) = 1e16 (1 - 2^-27 lost),
//   s(37, 5) = 2^-27, s(37, 29) = +0.0 (fused: -2^-54),
//   s(49, 5) = s(49, 29) = 1 - 2^-27, and +0.0 everywhere else.
struct Product {
  static constexpr int kRows = 50, kInner = 1200, kCols = 30;
  static constexpr int kOrderRow = 3, kFusedRow = 37, kStoreRow = 49;
  static constexpr int kOnes = 5, kFusedCol = 29;

  // A as stored for the flag: rows x inner for 'N', inner x rows for 'T'.
  static std::vector<double> a(char flag) {
    std::vector<double> m(std::size_t{kRows} * kInner, 0.0);
    auto at = [&m, flag](int r, int k) -> double & {
      return flag == 'N' ? m[r + std::size_t{kRows} * k] : m[k + std::size_t{kInner} * r];
    };
    at(kOrderRow, 0) = 1e16;
    for (int k = 1; k < kInner; ++k) at(kOrderRow, k) = 1.0;
    at(kFusedRow, 0) = -1.0;
    at(kFusedRow, kInner - 1) = 1 + kE;
    at(kStoreRow, 0) = 1 - kE;
    return m;
  }
  static std::vector<double> column(int c) {
    if (c == kOnes) return std::vector<double>(kInner, 1.0);
    return spread(kInner, 0.0, {{0, 1.0}, {kInner - 1, 1 - kE}});
  }
  static std::vector<double> b() {
    std::vector<double> m(std::size_t{kInner} * kCols, 0.0);
    for (int c : {kOnes, kFusedCol}) {
      const std::vector<double> v = column(c);
      std::copy(v.begin(), v.end(), m.begin() + std::size_t{kInner} * c);
    }
    return m;
  }
  static std::vector<double> zeros() { return std::vector<double>(kRows * kCols, 0.0); }
  static double &at(std::vector<double> &m, int r, int c) { return m[r + kRows * c]; }

  // dAlpha = 1, dBeta = 0: the sums themselves.
  static std::vector<double> overwritten() {
    std::vector<double> m = zeros();
    at(m, kOrderRow, kOnes) = 1e16;
    at(m, kOrderRow, kFusedCol) = 1e16;
    at(m, kFusedRow, kOnes) = kE;
    at(m, kStoreRow, kOnes) = 1 - kE;
    at(m, kStoreRow, kFusedCol) = 1 - kE;
    return m;
  }
  // dAlpha = dBeta = 1 + 2^-27 on these previous values, zero elsewhere.
  // dAlpha and dBeta come in once, at the end, as dAlpha*s + dBeta*previous,
  // each product rounded: a sum started from the previous value at (3, 5)
  // ends at 1e16 + 4 (its 2 meets the ones), and a fused store leaves
  // -2^-54 or 2^-54 at (49, 5).
  static std::vector<double> previous() {
    std::vector<double> m = zeros();
    at(m, kOrderRow, kOnes) = 2.0;
    at(m, kStoreRow, kOnes) = -(1 - kE);
    return m;
  }
  static std::vector<double> accumulated() {
    std::vector<double> m = zeros();
    // (1 + 2^-27) 1e16 and (1 + 2^-27) 2 = 2 + 2^-26, each rounded, then
    // their sum rounded.
    at(m, kOrderRow, kOnes) = 0x1.1c3793a18ef28p+53;
    at(m, kOrderRow, kFusedCol) = 0x1.1c3793a18ef27p+53;  // (1 + 2^-27) 1e16
    at(m, kFusedRow, kOnes) = kE + 0x1p-54;
    // (1 + 2^-27)(1 - 2^-27) rounds to 1.0, and so does its negation.
    at(m, kStoreRow, kOnes) = 0.0;
    at(m, kStoreRow, kFusedCol) = 1.0;
    return m;
  }
  static constexpr double kScale = 1 + kE;
};

inline void products(const Api &api, Outcome &out) {
  using P = Product;
  const std::vector<double> b = P::b();
  for (char f : {'N', 'T'}) {
    const std::string flag(1, f);
    const std::vector<double> a0 = P::a(f);

    std::vector<double> a = a0, bm = b, c(P::kRows * P::kCols, kPayloadNaN);
    api.MMMul(Flag(flag.c_str()), 1.0, a.data(), f == 'N' ? P::kRows : P::kInner,
              f == 'N' ? P::kInner : P::kRows, bm.data(), P::kCols, 0.0, c.data());
    out.expect_bits("MMMul " + flag + " overwriting", P::overwritten(), c);
    c = P::previous();
    api.MMMul(Flag(flag.c_str()), P::kScale, a.data(), f == 'N' ? P::kRows : P::kInner,
              f == 'N' ? P::kInner : P::kRows, bm.data(), P::kCols, P::kScale, c.data());
    out.expect_bits("MMMul " + flag + " accumulating", P::accumulated(), c);

    // MVMul with a column of B as x: the same elements as that column of C.
    auto column_of = [](const std::vector<double> &m, int col) {
      return std::vector<double>(m.begin() + P::kRows * col, m.begin() + P::kRows * (col + 1));
    };
    const int wr = f == 'N' ? P::kRows : P::kInner, wc = f == 'N' ? P::kInner : P::kRows;
    std::vector<double> x = P::column(P::kFusedCol), y(P::kRows, kPayloadNaN);
    api.MVMul(Flag(flag.c_str()), 1.0, a.data(), wr, wc, x.data(), 0.0, y.data());
    out.expect_bits("MVMul " + flag + " overwriting", column_of(P::overwritten(), P::kFusedCol), y);
    x = P::column(P::kOnes);
    y = column_of(P::previous(), P::kOnes);
    api.MVMul(Flag(flag.c_str()), P::kScale, a.data(), wr, wc, x.data(), P::kScale, y.data());
    out.expect_bits("MVMul " + flag + " accumulating", column_of(P::accumulated(), P::kOnes), y);
  }
}

inline void lsolve(const Api &api, Outcome &out) {
  struct Row {
    const char *what;
    std::vector<double> a, b, x;  // a column-major, solved with 'N'
  };
  const Row rows[] = {
      // Rows (1, 1 - 2^-27) and (1 + 2^-27, 1 + 2^-52), b = (1 - 2^-27,
      // 1 + 2^-51).  Step 0 keeps column 0: u_1 = u_b = 1 - 2^-27, and the
      // factor 1 + 2^-27 times either rounds to 1.0, so W(1,1) = 2^-52,
      // b[1] = 2^-51, x_1 = 2 and x_0 = (1 - 2^-27) - 2(1 - 2^-27).  Fusing
      // the update of W, of b or of both gives x_1 = 1.6, 2.25 or 1.8.
      {"LSolve update without a fused multiply-add",
       {1, 1 + kE, 1 - kE, 1 + 0x1p-52},
       {1 - kE, 1 + 0x1p-51},
       {-(1 - kE), 2}},
      // Upper triangular: every row is skipped, x_1 = x_2 = x_3 = 1.  Row 0
      // sums 1 + 1e16 - 1e16 = 0 in ascending order (the 1 is lost), so
      // x_0 = 1 / 2^55; descending gives -1e16 + 1e16 + 1 = 1 and x_0 = 0.
      {"LSolve back substitution in ascending order",
       {0x1p55, 0, 0, 0, 1, 1, 0, 0, 1e16, 0, 1, 0, -1e16, 0, 0, 1},
       {1, 1, 1, 1},
       {0x1p-55, 1, 1, 1}},
      // Upper triangular, x_2 = 1 - 2^-27 and x_1 = 1: row 0 sums -1 and
      // (1 + 2^-27)(1 - 2^-27) rounded to 1.0, so x_0 = +0.0; fused, 2^-55.
      {"LSolve back substitution without a fused multiply-add",
       {2, 0, 0, -1, 1, 0, 1 + kE, 0, 1},
       {0, 1, 1 - kE},
       {0, 1, 1 - kE}},
  };
  for (const Row &r : rows) {
    std::vector<double> a = r.a, x = r.b;
    api.LSolve(Flag("N"), a.data(), static_cast<int>(x.size()), x.data());
    out.expect_bits(r.what, r.x, x);
  }

  // An arrow of order 300, large enough for a blocked elimination:
  //   row 0          (2^55, -1, -1e16, -1, ..., -1, -1e16)   b = 1
  //   rows 1..298    1 on the diagonal and in the last column  b = 0
  //   row 299        (0, 1, 1, ..., 1, 1e16)                   b = 1e16
  // Nothing else stands below the diagonal, so only row 299 is ever
  // updated: at each step k = 1..298, W(299,299) = W(299,299) - 1 x 1,
  // which stays 1e16 when the steps come one at a time, in order; a
  // trailing update that sums the products first subtracts 298.  Then
  // x_299 = 1, x_1..x_298 = -1, and row 0 sums 1, 1e16, 296 ones and
  // -1e16 in ascending order to 0, so x_0 = 1 / 2^55 (descending: 0).
  const int n = 300;
  std::vector<double> a(std::size_t{n} * n, 0.0), x(n, 0.0), want(n, -1.0);
  auto A = [&a](int r, int c) -> double & { return a[r + std::size_t{n} * c]; };
  A(0, 0) = 0x1p55;
  for (int c = 1; c < n; ++c) A(0, c) = -1.0;
  A(0, 2) = A(0, n - 1) = -1e16;
  for (int k = 1; k < n - 1; ++k) A(k, k) = A(k, n - 1) = A(n - 1, k) = 1.0;
  A(n - 1, n - 1) = 1e16;
  x[0] = 1.0;
  x[n - 1] = 1e16;
  want[0] = 0x1p-55;
  want[n - 1] = 1.0;
  api.LSolve(Flag("N"), a.data(), n, x.data());
  out.expect_bits("LSolve arrow: the steps in order, the sums ascending", want, x);
}

inline void vpolyval(const Api &api, Outcome &out) {
  // t^5 for t = 0.9 and 1.7: the exact powers lie within 0.13 ulp of these
  // doubles, which pow returns; t*t*t*t*t, or t^4 * t by squaring, rounds
  // four or three times and lands one ulp off.
  double p5[6] = {1, 0, 0, 0, 0, 0}, t[2] = {0.9, 1.7}, v[2];
  api.VPolyVal(p5, 5, t, 2, v);
  out.expect_bits("VPolyVal powers from pow", {0x1.2e54b48d3ae69p-1, 0x1.c65aaf78feef5p+3}, v);
  // -1 + (1 - 2^-27)(1 + 2^-27): +0.0, where a fused multiply-add gives
  // -2^-54 (pow(t, 1) is t).
  double p1[2] = {1 + kE, -1}, t1[1] = {1 - kE}, v1[1];
  api.VPolyVal(p1, 1, t1, 1, v1);
  out.expect_bits("VPolyVal without a fused multiply-add", 0.0, v1[0]);
}

}  // namespace rounding_detail

inline const std::vector<Case> kRoundingCases = {
    {"VProdRounding", rounding_detail::vprod},
    {"MMMulMVMulRounding", rounding_detail::products},
    {"LSolveRounding", rounding_detail::lsolve},
    {"VPolyValRounding", rounding_detail::vpolyval},
};

}  // namespace orvane_cases

#endif
