// VPolyVal through the public header.
#include <cstdint>
#include <vector>

#include "ORVANE.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::IsEmpty;

std::vector<double> eval(std::vector<double> poly, std::vector<double> t) {
  std::vector<double> v(t.size() + 1, 99.0);
  VPolyVal(poly.data(), static_cast<int32_t>(poly.size()) - 1, t.data(),
           static_cast<int32_t>(t.size()), v.data());
  EXPECT_EQ(v.back(), 99.0) << "written past the last point";
  v.pop_back();
  return v;
}

TEST(VPolyVal, EvaluatesTermByTerm) {
  struct Case {
    const char *what;
    std::vector<double> poly, t, expected;
  };
  const Case cases[] = {
      {"1 + t + t^2", {1, 1, 1}, {0, 1, 2, -1}, {1, 3, 7, 1}},
      {"degree 0", {2.5}, {0, kInf, kNaN}, {2.5, 2.5, 2.5}},
      {"cubic", {2, 0, -3, 1}, {3, -2}, {46, -9}},
      // Zero, -0.0 and NaN coefficients skip their terms, powers included:
      // no 0 x infinity.
      {"zero leading, infinite t", {0, 2, 1}, {kInf, -kInf}, {kInf, -kInf}},
      {"-0.0 leading, infinite t", {kNegZero, 1, 0}, {kInf}, {kInf}},
      {"NaN coefficient", {kNaN, 2, 1}, {3, kInf}, {7, kInf}},
      {"NaN constant term", {1, 1, kNaN}, {2}, {kNaN}},
      {"NaN abscissa", {1, 0}, {kNaN}, {kNaN}},
      // The sum starts from the constant term and adds the highest degree
      // first: 1e16 + 1 + 1 stays 1e16, where Horner would give 1e16 + 2.
      {"summation order", {1, 1, 1e16}, {1}, {1e16}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(bits(eval(c.poly, c.t)), bits(c.expected)) << c.what;
  }
}

TEST(VPolyVal, ConstantTermIsCopiedWhenNoTermIsAdded) {
  for (double k : {kNegZero, kPayloadNaN}) {
    const std::vector<double> v = eval({0.0, kNaN, k}, {5.0});
    EXPECT_SAME_BITS(k, v[0]);
  }
}

TEST(VPolyVal, AbscissaeMayBeReplacedByTheValues) {
  double poly[] = {1, 1, 1};
  std::vector<double> t = {0, 1, 2, -1};
  VPolyVal(poly, 2, t.data(), 4, t.data());
  EXPECT_EQ(t, (std::vector<double>{1, 3, 7, 1}));
}

TEST(VPolyVal, NegativeDegreeOrNoPointsTouchNothing) {
  double t[] = {1.0}, v[] = {99.0};
  EXPECT_THAT(notices_of([&] {
                VPolyVal(nullptr, -1, t, 1, v);
                VPolyVal(nullptr, INT32_MIN, t, 1, v);
                VPolyVal(nullptr, 3, t, 0, v);
                VPolyVal(nullptr, 3, t, -5, v);
              }),
              IsEmpty());
  EXPECT_EQ(v[0], 99.0);
}

}  // namespace
