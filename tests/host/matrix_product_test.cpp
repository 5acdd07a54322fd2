// MVMul and MMMul through the public header: the worked products, the dBeta
// rule, empty sums, and the refusals with what they leave untouched.
#include <cmath>
#include <cstdint>
#include <limits>

#include "ORVANE.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// ---- MVMul ------------------------------------------------------------

TEST(MVMul, WorkedProducts) {
  double a[] = {1, 2, 3, 4};  // columns (1,2) and (3,4)
  struct Case {
    const char *flag;
    double alpha, beta;
    std::vector<double> dest0, expected;
  };
  const Case cases[] = {
      {"N", 1.0, 0.0, {kNaN, kNaN}, {4, 6}},
      {"T", 1.0, 0.0, {kNaN, kNaN}, {3, 7}},
      {"n", 2.0, 3.0, {1, 1}, {11, 15}},
      {"t", 1.0, 1.0, {10, 20}, {13, 27}},
      {"Transpose", -1.0, 0.5, {2, 2}, {-2, -6}},
      {"no", 1.0, -2.0, {1, 1}, {2, 4}},
  };
  for (const Case &c : cases) {
    double x[] = {1, 1};
    std::vector<double> dest = c.dest0;
    dest.push_back(kSentinel);
    EXPECT_THAT(notices_of([&] { MVMul(c.flag, c.alpha, a, 2, 2, x, c.beta, dest.data()); }),
                IsEmpty());
    EXPECT_THAT(std::vector<double>(dest.begin(), dest.begin() + 2), ElementsAreArray(c.expected))
        << c.flag << " " << c.alpha << " " << c.beta;
    EXPECT_EQ(dest[2], kSentinel);
  }
}

TEST(MVMul, OverwritingBetaNeverReadsTheDestination) {
  double a[] = {1, 2, 3, 4}, x[] = {1, 1};
  for (const char *f : {"N", "T"}) {
    for (double beta : {0.0, kNegZero, kNaN}) {
      double dest[] = {kNaN, kInf};
      MVMul(f, 1.0, a, 2, 2, x, beta, dest);
      EXPECT_TRUE(std::isfinite(dest[0]) && std::isfinite(dest[1])) << f << beta;
    }
  }
}

TEST(MVMul, SumsInAscendingOrderFromZero) {
  // 1e16 + 1 - 1e16: ascending gives 0, any other grouping 1.
  double row[] = {1e16, 1.0, -1e16}, ones[] = {1, 1, 1}, y = kNaN;
  MVMul("N", 1.0, row, 1, 3, ones, 0.0, &y);
  EXPECT_EQ(y, 0.0);
  MVMul("T", 1.0, row, 3, 1, ones, 0.0, &y);
  EXPECT_EQ(y, 0.0);
  double nz[] = {kNegZero}, one[] = {1.0};
  MVMul("T", 1.0, nz, 1, 1, one, 0.0, &y);
  EXPECT_SAME_BITS(0.0, y);  // the sum starts at +0.0
}

TEST(MVMul, EmptySumStillWritesTheWholeDestination) {
  struct Case {
    const char *flag;
    int32_t rows, cols;  // the destination has 3 elements either way
    double alpha, beta;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"N", 3, 0, 1.0, 0.0, {0.0, 0.0, 0.0}},
      {"N", 3, 0, 1.0, 2.0, {2, 4, 6}},
      {"N", 3, 0, -1.0, 0.0, {kNegZero, kNegZero, kNegZero}},
      {"N", 3, 0, kInf, 0.0, {kNaN, kNaN, kNaN}},
      {"T", 0, 3, 1.0, 0.0, {0.0, 0.0, 0.0}},
      {"T", 0, 3, 1.0, 2.0, {2, 4, 6}},
      {"N", 3, -5, 1.0, 2.0, {2, 4, 6}},  // a negative sum length is empty
      {"T", -5, 3, -1.0, 0.0, {kNegZero, kNegZero, kNegZero}},
  };
  for (const Case &c : cases) {
    double x = kSentinel;
    std::vector<double> dest = {1, 2, 3, kSentinel};
    MVMul(c.flag, c.alpha, nullptr, c.rows, c.cols, &x, c.beta, dest.data());
    const std::vector<double> head(dest.begin(), dest.begin() + 3);
    if (std::isnan(c.expected[0])) {
      for (double v : head) EXPECT_TRUE(std::isnan(v)) << c.flag;
    } else {
      EXPECT_EQ(bits(head), bits(c.expected)) << c.flag << c.rows << c.cols << c.beta;
    }
    EXPECT_EQ(dest[3], kSentinel);
  }
}

TEST(MVMul, NegativeDestinationLengthWritesNothing) {
  double x = 1.0;
  for (auto [f, r, c] : {std::tuple{"N", -1, 3}, {"N", std::numeric_limits<int32_t>::min(), 0},
                         {"T", 3, -1}, {"T", 0, -7}}) {
    EXPECT_THAT(notices_of([&, f = f, r = r, c = c] {
                  MVMul(f, 1.0, nullptr, r, c, &x, 0.0, nullptr);
                }),
                IsEmpty());
  }
}

TEST(MVMul, DestinationEqualToTheVectorIsRefusedBeforeTheFlag) {
  double a[] = {1, 2, 3, 4};
  for (const char *f : {"N", "T", "x"}) {
    std::vector<double> v = {kPayloadNaN, kNegZero};
    const std::vector<double> before = v;
    EXPECT_THAT(notices_of([&] { MVMul(f, 1.0, a, 2, 2, v.data(), 0.0, v.data()); }),
                ElementsAre(notice(kSameArrayText)))
        << f;
    EXPECT_EQ(bits(v), bits(before));
  }
}

TEST(MVMul, DestinationEqualToTheMatrixIsAccepted) {
  // Only pdVec is compared.  y[i] is written after its sum, and no later
  // sum reads an element at or below index i, so the result is A^T x.
  std::vector<double> a = {1, 2, 3, 4};
  double x[] = {1, 1};
  EXPECT_THAT(notices_of([&] { MVMul("T", 1.0, a.data(), 2, 2, x, 0.0, a.data()); }),
              IsEmpty());
  EXPECT_THAT(a, ElementsAre(3, 7, 3, 4));
}

TEST(MVMul, BadFlagIsRefusedWithDestinationUntouched) {
  double a[] = {1, 2, 3, 4}, x[] = {1, 1};
  for (const char *f : {"x", ""}) {
    std::vector<double> dest = {kPayloadNaN, kNegZero, kSentinel};
    const std::vector<double> before = dest;
    EXPECT_THAT(notices_of([&] { MVMul(f, 1.0, a, 2, 2, x, 0.0, dest.data()); }),
                ElementsAre(notice(kFlagText)));
    EXPECT_EQ(bits(dest), bits(before));
  }
}

// ---- MMMul ------------------------------------------------------------

TEST(MMMul, WorkedProducts) {
  double a[] = {1, 2, 3, 4}, id[] = {1, 0, 0, 1};
  struct Case {
    const char *flag;
    double *b;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"N", id, {1, 2, 3, 4}},   {"T", id, {1, 3, 2, 4}},
      {"t", a, {5, 11, 11, 25}},  // A^T A, with A passed as B
      {"n", a, {7, 10, 15, 22}},  // A A
  };
  for (const Case &c : cases) {
    std::vector<double> dest = {kNaN, kNaN, kNaN, kNaN, kSentinel};
    EXPECT_THAT(notices_of([&] { MMMul(c.flag, 1.0, a, 2, 2, c.b, 2, 0.0, dest.data()); }),
                IsEmpty());
    EXPECT_THAT(std::vector<double>(dest.begin(), dest.begin() + 4), ElementsAreArray(c.expected))
        << c.flag;
    EXPECT_EQ(dest[4], kSentinel);
  }
}

TEST(MMMul, RectangularShapesAndTheBetaRule) {
  // A is 3 x 2; 'N' with B 2 x 1, 'T' with B 3 x 1.
  double a[] = {1, 2, 3, 4, 5, 6}, bn[] = {1, -1}, bt[] = {1, 0, 2};
  double dn[] = {1, 1, 1};
  MMMul("N", 2.0, a, 3, 2, bn, 1, 1.0, dn);  // 2*(-3,-3,-3) + 1
  EXPECT_THAT(dn, ElementsAre(-5, -5, -5));
  double dt[] = {10, 10};
  MMMul("T", 1.0, a, 3, 2, bt, 1, 1.3, dt);
  EXPECT_THAT(dt, ElementsAre(7 + 1.3 * 10, 16 + 1.3 * 10));
  for (const char *f : {"N", "T"}) {
    for (double beta : {0.0, kNegZero, kNaN}) {
      double d[] = {kNaN, kInf, kPayloadNaN};
      MMMul(f, 1.0, a, 3, 2, f[0] == 'N' ? bn : bt, 1, beta, d);
      const int n = f[0] == 'N' ? 3 : 2;
      for (int i = 0; i < n; ++i) EXPECT_TRUE(std::isfinite(d[i])) << f << beta << i;
    }
  }
}

TEST(MMMul, SumsInAscendingOrderAndNeverSkipAZeroFactor) {
  double row[] = {1e16, 1.0, -1e16}, ones[] = {1, 1, 1}, d = kNaN;
  MMMul("N", 1.0, row, 1, 3, ones, 1, 0.0, &d);
  EXPECT_EQ(d, 0.0);
  MMMul("T", 1.0, row, 3, 1, ones, 1, 0.0, &d);
  EXPECT_EQ(d, 0.0);
  // 0 * Inf is NaN: a zero element of B still weighs its column of A.
  double inf_col[] = {kInf, 1.0}, b[] = {0.0, 2.0};
  MMMul("N", 1.0, inf_col, 1, 2, b, 1, 0.0, &d);
  EXPECT_TRUE(std::isnan(d));
}

TEST(MMMul, EmptySumStillWritesTheWholeDestination) {
  struct Case {
    const char *flag;
    int32_t ar, ac;  // the destination is 2 x 2 either way
    double alpha, beta;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"N", 2, 0, 1.0, 0.0, {0, 0, 0, 0}},
      {"N", 2, 0, -1.0, 0.0, {kNegZero, kNegZero, kNegZero, kNegZero}},
      {"N", 2, 0, 1.0, 2.0, {2, 4, 6, 8}},
      {"T", 0, 2, 1.0, 0.0, {0, 0, 0, 0}},
      {"T", 0, 2, 1.0, 2.0, {2, 4, 6, 8}},
      {"N", 2, -3, 1.0, 0.0, {0, 0, 0, 0}},  // a negative sum length is empty
      {"T", -3, 2, 1.0, 2.0, {2, 4, 6, 8}},
  };
  for (const Case &c : cases) {
    double a = kSentinel, b = kSentinel;
    std::vector<double> dest = {1, 2, 3, 4, kSentinel};
    if (c.beta == 0.0) std::fill(dest.begin(), dest.begin() + 4, kNaN);
    EXPECT_THAT(notices_of([&] { MMMul(c.flag, c.alpha, &a, c.ar, c.ac, &b, 2, c.beta,
                                       dest.data()); }),
                IsEmpty());
    EXPECT_EQ(bits(std::vector<double>(dest.begin(), dest.begin() + 4)), bits(c.expected))
        << c.flag << c.ar << c.ac << c.beta;
    EXPECT_EQ(dest[4], kSentinel);
  }
}

TEST(MMMul, ZeroOrNegativeDestinationDimensionWritesNothing) {
  // Operands large enough for every valid dimension given; only the
  // destination must stay untouched.
  double a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8}, dest = kSentinel;
  for (auto [f, ar, ac, bc] : {std::tuple{"N", -1, 2, 2}, {"N", 2, 2, -1}, {"N", 0, 2, 2},
                               {"N", std::numeric_limits<int32_t>::min(), 0, 0},
                               {"T", 2, -1, 2}, {"T", 2, 2, -1}, {"T", 2, 2, 0}}) {
    EXPECT_THAT(notices_of([&, f = f, ar = ar, ac = ac, bc = bc] {
                  MMMul(f, 1.0, a, ar, ac, b, bc, 0.0, &dest);
                }),
                IsEmpty());
  }
  EXPECT_EQ(dest, kSentinel);
}

TEST(MMMul, DestinationEqualToEitherOperandIsRefusedBeforeTheFlag) {
  for (const char *f : {"N", "T", "x"}) {
    for (int which = 0; which < 2; ++which) {
      std::vector<double> m = {kPayloadNaN, kNegZero, 3, 4};
      std::vector<double> other = {1, 0, 0, 1};
      const std::vector<double> before = m, other0 = other;
      double *a = which == 0 ? m.data() : other.data();
      double *b = which == 0 ? other.data() : m.data();
      EXPECT_THAT(notices_of([&] { MMMul(f, 1.0, a, 2, 2, b, 2, 0.0, m.data()); }),
                  ElementsAre(notice(kSameArrayText)))
          << f << which;
      EXPECT_EQ(bits(m), bits(before));
      EXPECT_EQ(bits(other), bits(other0));
    }
  }
}

TEST(MMMul, BadFlagIsRefusedWithDestinationUntouched) {
  double a[] = {1, 2, 3, 4}, b[] = {1, 0, 0, 1};
  for (const char *f : {"x", "", "M"}) {
    std::vector<double> dest = {kPayloadNaN, kNegZero, kSignallingNaN, 4, kSentinel};
    const std::vector<double> before = dest;
    EXPECT_THAT(notices_of([&] { MMMul(f, 1.0, a, 2, 2, b, 2, 0.0, dest.data()); }),
                ElementsAre(notice(kFlagText)))
        << "'" << f << "'";
    EXPECT_EQ(bits(dest), bits(before));
  }
}

}  // namespace
