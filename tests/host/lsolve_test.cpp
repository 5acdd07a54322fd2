// LSolve through the public header.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ORVANE.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

char kN[] = "N", kn[] = "n", kT[] = "T", kt[] = "t", kX[] = "x", kEmpty[] = "",
     kWord[] = "Transpose";

struct Solved {
  std::vector<double> x;
  std::vector<std::string> notices;
};

Solved solve(char *flag, std::vector<double> a, std::vector<double> b) {
  const std::vector<double> a_before = a;
  Solved r{b, {}};
  r.notices = notices_of([&] {
    LSolve(flag, a.data(), static_cast<int32_t>(b.size()), r.x.data());
  });
  EXPECT_EQ(bits(a), bits(a_before)) << "the matrix was written";
  return r;
}

TEST(LSolve, SolvesSmallSystemsExactly) {
  struct Case {
    const char *what;
    char *flag;
    std::vector<double> a, b, x;
  };
  const Case cases[] = {
      {"1 x 1", kN, {4}, {3}, {0.75}},
      // Rows (1, 2) and (3, 4): row 0 picks column 1, the order is undone.
      {"pivoting", kN, {1, 3, 2, 4}, {5, 6}, {-4, 4.5}},
      {"pivoting n", kn, {1, 3, 2, 4}, {5, 6}, {-4, 4.5}},
      {"transposed storage", kT, {1, 2, 3, 4}, {5, 6}, {-4, 4.5}},
      {"transposed storage t", kt, {1, 2, 3, 4}, {5, 6}, {-4, 4.5}},
      {"only the first character", kWord, {1, 2, 3, 4}, {5, 6}, {-4, 4.5}},
      {"diagonal", kN, {3, 0, 0, 0, 7, 0, 0, 0, 0.1}, {1, 1, 1},
       {1.0 / 3.0, 1.0 / 7.0, 1.0 / 0.1}},
      // Rows (2, 0) and (NaN, 1): the NaN under the pivot skips its row and
      // its entry of b.
      {"NaN under the pivot", kN, {2, kNaN, 0, 1}, {2, 3}, {1, 3}},
      // Rows (NaN, 2) and (1, 0): the NaN never becomes the pivot, the 2
      // does; the NaN only reaches the variable it multiplies.
      {"NaN in the pivot row", kN, {kNaN, 1, 2, 0}, {4, 3}, {3, kNaN}},
      // Rows (1e-300, 5e-301) and (1e10, 1): the pivot is the largest entry
      // of its row, not of its column, so W(1,0) / W(0,0) would be 1e310 =
      // inf.  Dividing the pivot row instead keeps every factor at most 1.
      {"badly scaled rows", kN, {1e-300, 1e10, 5e-301, 1}, {1e-300, 1},
       {-1.0000004633476547e-10, 2.0000000002}},
  };
  for (const Case &c : cases) {
    const Solved r = solve(c.flag, c.a, c.b);
    EXPECT_EQ(bits(r.x), bits(c.x)) << c.what;
    EXPECT_THAT(r.notices, IsEmpty()) << c.what;
  }
}

TEST(LSolve, TransposedFlagEqualsPlainOnTheTransposedStorage) {
  for (int n : {2, 3, 7, 16}) {
    const std::vector<double> a = sample(n * n, n), b = sample(n, 100 + n);
    std::vector<double> at(n * n);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) at[c + n * r] = a[r + n * c];
    EXPECT_EQ(bits(solve(kT, a, b).x), bits(solve(kN, at, b).x)) << n;
    EXPECT_EQ(bits(solve(kt, a, b).x), bits(solve(kn, at, b).x)) << n;
  }
}

TEST(LSolve, SingularSystemsAreRefusedWithTheRightHandSideKept) {
  struct Case {
    const char *what;
    std::vector<double> a, b;
  };
  const Case cases[] = {
      {"1 x 1 zero", {0}, {3}},
      {"1 x 1 NaN", {kNaN}, {3}},
      {"-0.0", {kNegZero}, {3}},
      // Rows (1, 2) and (2, 4): the last diagonal entry becomes 0 after the
      // first pivot step has changed b.
      {"last diagonal zero", {1, 2, 2, 4}, {1, 1}},
      // Rows (NaN, NaN) and (3, 4): nothing in row 0 counts as a pivot.
      {"NaN pivot row", {kNaN, 3, kNaN, 4}, {1, 2}},
      // Rows (1, 2, 3), (2, 4, 6), (0, 0, 1): the second pivot row is zero
      // from the pivot column on.
      {"zero second pivot row", {1, 2, 0, 2, 4, 0, 3, 6, 1}, {1, 2, 3}},
      {"zero matrix", std::vector<double>(9, 0.0), {1, 2, 3}},
  };
  for (const Case &c : cases) {
    for (char *flag : {kN, kT}) {
      const Solved r = solve(flag, c.a, c.b);
      EXPECT_EQ(bits(r.x), bits(c.b)) << c.what << " " << flag;
      EXPECT_THAT(r.notices, ElementsAre(notice(kSingularText))) << c.what << " " << flag;
    }
  }
}

TEST(LSolve, UnrecognisedFlagIsReportedOnceAndStops) {
  for (char *flag : {kX, kEmpty}) {
    const Solved r = solve(flag, {1, 3, 2, 4}, {5, 6});
    EXPECT_EQ(bits(r.x), bits(std::vector<double>{5, 6})) << flag;
    EXPECT_THAT(r.notices, ElementsAre(notice(kFlagText))) << flag;
  }
  // The flag is read before any work array is asked for: a dimension whose
  // working matrix no heap can give still gets message 1, and neither the
  // matrix nor b is touched.
  double b[2] = {1.0, 2.0};
  EXPECT_THAT(notices_of([&] { LSolve(kX, nullptr, INT32_MAX, b); }),
              ElementsAre(notice(kFlagText)));
  EXPECT_EQ(b[0], 1.0);
  EXPECT_EQ(b[1], 2.0);
}

TEST(LSolve, RightHandSideInsideTheMatrix) {
  // Rows (1, 2) and (3, 4).  The matrix is copied before b is read, so b
  // may be one of its columns; only the elements b covers change.
  std::vector<double> m = {1, 3, 2, 4};
  LSolve(kN, m.data(), 2, m.data() + 2);  // b = column 1 = (2, 4)
  EXPECT_EQ(bits(m), bits(std::vector<double>{1, 3, 0, 1}));
  m = {1, 3, 2, 4};
  LSolve(kN, m.data(), 2, m.data());  // b = column 0, at the matrix's address
  EXPECT_EQ(bits(m), bits(std::vector<double>{1, 0, 2, 4}));
}

TEST(LSolve, NoDimensionTouchesNothing) {
  for (int32_t n : {0, -1, INT32_MIN}) {
    EXPECT_THAT(notices_of([n] { LSolve(kX, nullptr, n, nullptr); }), IsEmpty());
  }
}

TEST(LSolve, WorkArraysThatCannotBeHadAreReportedOnce) {
  // The wDim x wDim working matrix for the largest dimension does not fit
  // in the address space; nothing is read or written.
  double b[2] = {1.0, 2.0};
  EXPECT_THAT(notices_of([&] { LSolve(kN, nullptr, INT32_MAX, b); }),
              ElementsAre(notice(kNoMemoryText)));
  EXPECT_EQ(b[0], 1.0);
  EXPECT_EQ(b[1], 2.0);
}

TEST(LSolve, LargeRandomSystemHasASmallResidual) {
  const int n = 1000;
  const std::vector<double> a = sample(std::size_t{n} * n, 7), x_true = sample(n, 8);
  std::vector<double> b(n, 0.0);
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) b[r] += a[r + std::size_t{n} * c] * x_true[c];

  const Solved s = solve(kN, a, b);
  ASSERT_THAT(s.notices, IsEmpty());
  // Normwise backward error ||b - A x|| / (||A|| ||x|| + ||b||), in the
  // infinity norm, accumulated in long double.
  long double res_max = 0, a_norm = 0, x_norm = 0, b_norm = 0;
  for (int r = 0; r < n; ++r) {
    long double res = b[r], row = 0;
    for (int c = 0; c < n; ++c) {
      res -= static_cast<long double>(a[r + std::size_t{n} * c]) * s.x[c];
      row += std::fabs(a[r + std::size_t{n} * c]);
    }
    res_max = std::max(res_max, std::fabs(res));
    a_norm = std::max(a_norm, row);
    b_norm = std::max<long double>(b_norm, std::fabs(b[r]));
  }
  for (double v : s.x) {
    ASSERT_TRUE(std::isfinite(v));
    x_norm = std::max<long double>(x_norm, std::fabs(v));
  }
  const long double backward = res_max / (a_norm * x_norm + b_norm);
  EXPECT_LT(backward, 1e-13L) << "backward error " << static_cast<double>(backward);
}

}  // namespace
