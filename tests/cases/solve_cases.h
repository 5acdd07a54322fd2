// Shared cases of the solvers and of polynomial evaluation.
#ifndef ORVANE_TEST_SOLVE_CASES_H
#define ORVANE_TEST_SOLVE_CASES_H

#include "cases.h"

namespace orvane_cases {
namespace solve_detail {

inline void lsolve(const Api &api, Outcome &out) {
  struct Row {
    const char *what, *flag;
    std::vector<double> a, b, x;
  };
  const Row rows[] = {
      {"1 x 1", "N", {4}, {3}, {0.75}},
      {"pivot exchange", "N", {1, 3, 2, 4}, {5, 6}, {-4, 4.5}},
      {"transposed", "T", {1, 2, 3, 4}, {5, 6}, {-4, 4.5}},
      {"lower-case flag", "t", {1, 2, 3, 4}, {5, 6}, {-4, 4.5}},
      {"NaN below the pivot is skipped", "n", {2, kNaN, 0, 1}, {2, 3}, {1, 3}},
      // Rows (3, 1, -4), (-4, -2, -4), (-3, -4, -3): both steps exchange
      // columns, and every division by a pivot (-4) is exact.
      {"3 x 3", "N", {3, -4, -3, 1, -2, -4, -4, -4, -3}, {17, 18, 26}, {2, -5, -4}},
  };
  for (const Row &r : rows) {
    std::vector<double> a = r.a, x = r.b;
    api.LSolve(Flag(r.flag), a.data(), static_cast<int>(x.size()), x.data());
    out.expect_bits(std::string("LSolve ") + r.what, r.x, x);
    out.expect_bits(std::string("LSolve leaves the matrix, ") + r.what, r.a, a);
  }
}

inline void lpolyfit(const Api &api, Outcome &out) {
  struct Row {
    const char *what;
    std::vector<double> t, y;
    int degree;
    std::vector<double> poly;
  };
  // Data whose fit is exact in double arithmetic.
  const Row rows[] = {
      {"interpolation", {0, 1, 2}, {1, 3, 7}, 2, {1, 1, 1}},
      {"least squares", {-1, 0, 1}, {1, 3, 5}, 1, {2, 3}},
      {"degree 0 is the mean", {1, 3, 5, 7}, {1, 3, 5, 7}, 0, {4}},
      {"one point", {2}, {-5}, 0, {-5}},
  };
  for (const Row &r : rows) {
    std::vector<double> t = r.t, y = r.y, p(r.poly.size() + 1, 99.0);
    api.LPolyFit(t.data(), y.data(), static_cast<int>(t.size()), p.data(), r.degree);
    std::vector<double> want = r.poly;
    want.push_back(99.0);
    out.expect_bits(std::string("LPolyFit ") + r.what, want, p);
    out.expect_bits(std::string("LPolyFit leaves the abscissae, ") + r.what, r.t, t);
    out.expect_bits(std::string("LPolyFit leaves the ordinates, ") + r.what, r.y, y);
  }
  // The normal equations round: close to (2, 1), not exactly.
  double t[4] = {0, 1, 2, 3}, y[4] = {1, 3, 5, 7}, p[2];
  api.LPolyFit(t, y, 4, p, 1);
  out.expect_near("LPolyFit rounded slope", 2.0, p[0], 1e-12);
  out.expect_near("LPolyFit rounded intercept", 1.0, p[1], 1e-12);
  // The coefficients may replace the ordinates.
  double t2[3] = {0, 1, 2}, y2[3] = {1, 3, 7};
  api.LPolyFit(t2, y2, 3, y2, 2);
  out.expect_bits("LPolyFit into the ordinates", {1, 1, 1}, y2);
}

inline void vpolyval(const Api &api, Outcome &out) {
  double p[3] = {1, 1, 1};
  double t[5] = {0, 1, 2, -1, 99}, v[5] = {0, 0, 0, 0, 99};
  api.VPolyVal(p, 2, t, 4, v);
  out.expect_bits("VPolyVal degree 2", {1, 3, 7, 1, 99}, v);
  api.VPolyVal(p, 0, t, 4, v);
  out.expect_bits("VPolyVal degree 0", {1, 1, 1, 1, 99}, v);
  double skip[3] = {0.0, kNaN, 5.0}, inf[1] = {kInf}, r[1];
  api.VPolyVal(skip, 2, inf, 1, r);
  out.expect_bits("VPolyVal skips zero and NaN coefficients", 5.0, r[0]);
  double nan_constant[2] = {1.0, kNaN};
  api.VPolyVal(nan_constant, 1, t + 1, 1, r);
  out.expect(std::isnan(r[0]), "VPolyVal with a NaN constant term gives NaN");
  api.VPolyVal(p, 2, t, 4, t);  // in place
  out.expect_bits("VPolyVal in place", {1, 3, 7, 1, 99}, t);
}

}  // namespace solve_detail

inline const std::vector<Case> kSolveCases = {
    {"LSolve", solve_detail::lsolve},
    {"LPolyFit", solve_detail::lpolyfit},
    {"VPolyVal", solve_detail::vpolyval},
};

}  // namespace orvane_cases

#endif
