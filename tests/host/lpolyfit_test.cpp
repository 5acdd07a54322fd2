// LPolyFit through the public header.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ORVANE.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pointwise;

struct Fit {
  std::vector<double> poly;  // degree + 1 coefficients and one sentinel
  std::vector<std::string> notices;
};

Fit fit(std::vector<double> t, std::vector<double> y, int32_t degree) {
  const std::vector<double> t_before = t, y_before = y;
  Fit f{std::vector<double>(degree + 2, 99.0), {}};
  f.notices = notices_of([&] {
    LPolyFit(t.data(), y.data(), static_cast<int32_t>(t.size()), f.poly.data(), degree);
  });
  EXPECT_EQ(bits(t), bits(t_before)) << "abscissae written";
  EXPECT_EQ(bits(y), bits(y_before)) << "ordinates written";
  EXPECT_EQ(f.poly.back(), 99.0) << "written past the last coefficient";
  f.poly.pop_back();
  return f;
}

TEST(LPolyFit, InterpolatesAndFitsLeastSquares) {
  struct Case {
    const char *what;
    std::vector<double> t, y;
    int32_t degree;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"interpolation", {0, 1, 2}, {1, 3, 7}, 2, {1, 1, 1}},
      {"least squares line", {0, 1, 2, 3}, {1, 3, 5, 7}, 1, {2, 1}},
      {"degree 0 is the mean", {-1, 4, 9, 0.5}, {1, 2, 4, 9}, 0, {4}},
      {"one point", {3}, {-2.5}, 0, {-2.5}},
      // Points on 0.5 t^3 - 2 t + 3, fitted by a cubic through the normal
      // equations: the exact polynomial comes back.
      {"cubic", {-2, -1, 0, 0.5, 1, 2, 3}, {3, 4.5, 3, 2.0625, 1.5, 3, 10.5}, 3,
       {0.5, 0, -2, 3}},
      // A line through noisy points: the regression coefficients.
      {"regression", {1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}, 1, {0.6, 2.2}},
  };
  for (const Case &c : cases) {
    const Fit f = fit(c.t, c.y, c.degree);
    EXPECT_THAT(f.poly, Pointwise(DoubleNear(1e-12), c.expected)) << c.what;
    EXPECT_THAT(f.notices, IsEmpty()) << c.what;
  }
  // A single point is interpolated by copying its ordinate exactly.
  EXPECT_SAME_BITS(-2.5, fit({3}, {-2.5}, 0).poly[0]);
}

TEST(LPolyFit, RefusalsLeaveTheCoefficientsUntouched) {
  struct Case {
    const char *what;
    std::vector<double> t, y;
    int32_t degree;
    std::string text;
  };
  const Case cases[] = {
      {"too few points", {0, 1}, {1, 2}, 2, kDegreeText},
      {"no points", {}, {}, 0, kDegreeText},
      {"no points, degree 3", {}, {}, 3, kDegreeText},
      // Fewer distinct abscissae than coefficients: singular systems.
      {"interpolation, equal abscissae", {1, 1}, {1, 3}, 1, kSingularText},
      {"least squares, equal abscissae", {1, 1, 1}, {1, 2, 3}, 1, kSingularText},
  };
  for (const Case &c : cases) {
    const Fit f = fit(c.t, c.y, c.degree);
    EXPECT_EQ(f.poly, std::vector<double>(c.degree + 1, 99.0)) << c.what;
    EXPECT_THAT(f.notices, ElementsAre(notice(c.text))) << c.what;
  }
}

TEST(LPolyFit, CoefficientsMayReplaceTheAbscissaeOrTheOrdinates) {
  // y = 2 t + 1; only the first two elements of the shared array change.
  std::vector<double> t = {0, 1, 2, 3}, y = {1, 3, 5, 7};
  LPolyFit(t.data(), y.data(), 4, y.data(), 1);
  EXPECT_THAT(y, Pointwise(DoubleNear(1e-12), std::vector<double>{2, 1, 5, 7}));
  y = {1, 3, 5, 7};
  LPolyFit(t.data(), y.data(), 4, t.data(), 1);
  EXPECT_THAT(t, Pointwise(DoubleNear(1e-12), std::vector<double>{2, 1, 2, 3}));
  // Interpolation in place as well.
  t = {0, 1, 2};
  y = {1, 3, 7};
  LPolyFit(t.data(), y.data(), 3, t.data(), 2);
  EXPECT_THAT(t, Pointwise(DoubleNear(1e-12), std::vector<double>{1, 1, 1}));
}

TEST(LPolyFit, NegativeDegreeTouchesNothing) {
  double p[] = {99.0};
  for (int32_t degree : {-1, INT32_MIN}) {
    EXPECT_THAT(notices_of([&] { LPolyFit(nullptr, nullptr, 5, p, degree); }), IsEmpty());
  }
  EXPECT_EQ(p[0], 99.0);
}

TEST(LPolyFit, WorkArraysThatCannotBeHadAreReportedOnce) {
  // The matrix of powers for the largest dimension and degree does not fit
  // in the address space; nothing is read or written.
  double p[] = {99.0};
  EXPECT_THAT(notices_of([&] { LPolyFit(nullptr, nullptr, INT32_MAX, p, INT32_MAX - 1); }),
              ElementsAre(notice(kNoMemoryText)));
  EXPECT_EQ(p[0], 99.0);
}

TEST(LPolyFit, DegreeFarBeyondTheDataIsTooFewPointsNotMemory) {
  // Three points cannot carry 2^31 - 1 coefficients: that is the message,
  // whatever a matrix of powers of that width would cost.
  double t[] = {0, 1, 2}, y[] = {1, 3, 7}, p[] = {99.0};
  EXPECT_THAT(notices_of([&] { LPolyFit(t, y, 3, p, INT32_MAX - 1); }),
              ElementsAre(notice(kDegreeText)));
  EXPECT_EQ(p[0], 99.0);
}

}  // namespace
