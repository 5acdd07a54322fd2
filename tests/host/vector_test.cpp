// The ten vector routines through the public header.
#include <cmath>

#include "ORVANE.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The doubles whose bits a careless copy or scale would change.
const std::vector<double> kSpecials = {1.5,  kNegZero, 0.0,           kPayloadNaN,
                                       kInf, -kInf,    kSignallingNaN, -2.25,
                                       4.9e-324};

// ---- VIni -------------------------------------------------------------

TEST(VIni, FillsEvenlySpacedValues) {
  const double kStep = (1e-20 - -1.0) / 3.0;
  struct Case {
    int n;
    double first, last;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {4, 0.0, 3.0, {0, 1, 2, 3}},
      {1, 5.0, 7.0, {5}},
      {3, 2.5, 2.5, {2.5, 2.5, 2.5}},
      {3, 3.0, 1.0, {3, 2, 1}},
      {3, 1.0, kNaN, {1, 1, 1}},
      {2, kNegZero, 1.0, {0.0, 1.0}},  // 0 * step + -0.0 is +0.0
      // The last value is 3 * step - 1, about 0, never wLast itself.
      {4, -1.0, 1e-20, {-1.0, kStep - 1.0, 2.0 * kStep - 1.0, 3.0 * kStep - 1.0}},
  };
  for (const Case &c : cases) {
    std::vector<double> v(c.n + 1, 99.0);
    VIni(v.data(), c.n, c.first, c.last);
    std::vector<double> head(v.begin(), v.begin() + c.n);
    EXPECT_EQ(bits(head), bits(c.expected)) << c.n << " " << c.first << " " << c.last;
    EXPECT_EQ(v[c.n], 99.0);
  }
}

TEST(VIni, EqualEndPointsAreCopiedBitForBit) {
  for (double x : {kNegZero, kPayloadNaN, kSignallingNaN}) {
    double v[3];
    VIni(v, 3, x, x);
    for (double e : v) EXPECT_SAME_BITS(x, e);
  }
  double v[2];
  VIni(v, 2, kPayloadNaN, 1.0);  // unordered counts as equal
  EXPECT_SAME_BITS(kPayloadNaN, v[1]);
}

// ---- VCpy, VSwap, VSum ------------------------------------------------

TEST(VCpy, UnitAndNegatedUnitNeverTouchTheArithmetic) {
  const std::vector<double> src = kSpecials;
  for (double alpha : {1.0, kNaN, -1.0}) {
    std::vector<double> dest(src.size() + 1, 7.0);
    VCpy(alpha, const_cast<double *>(src.data()), dest.data(), static_cast<int32_t>(src.size()));
    for (std::size_t i = 0; i < src.size(); ++i) {
      std::uint64_t want = bits(src[i]) ^ (alpha == -1.0 ? 1ull << 63 : 0);
      EXPECT_EQ(bits(dest[i]), want) << alpha << " at " << i;
    }
    EXPECT_EQ(dest.back(), 7.0);
  }
}

TEST(VCpy, GeneralAlphaMultiplies) {
  std::vector<double> src = sample(9), dest(9);
  VCpy(0.7, src.data(), dest.data(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_SAME_BITS(0.7 * src[i], dest[i]);
  const std::vector<double> before = src;
  VCpy(2.0, src.data(), src.data(), 9);  // in place
  for (int i = 0; i < 9; ++i) EXPECT_SAME_BITS(2.0 * before[i], src[i]);
}

TEST(VCpy, OverlapsGiveTheAscendingLoopResult) {
  // Destination one element into the source: the first element runs along.
  std::vector<double> v = {1, 2, 3, 4, 5, 6};
  VCpy(1.0, v.data(), v.data() + 1, 5);
  EXPECT_THAT(v, ElementsAre(1, 1, 1, 1, 1, 1));
  std::vector<double> w = {1, 2, 3, 4, 5, 6};
  VCpy(-1.0, w.data(), w.data() + 2, 4);
  EXPECT_THAT(w, ElementsAre(1, 2, -1, -2, 1, 2));
  std::vector<double> u = {1, 2, 3, 4, 5, 6};
  VCpy(1.0, u.data() + 1, u.data(), 5);  // source ahead: a shift down
  EXPECT_THAT(u, ElementsAre(2, 3, 4, 5, 6, 6));
  std::vector<double> s = kSpecials, orig = kSpecials;
  VCpy(1.0, s.data(), s.data(), static_cast<int32_t>(s.size()));
  EXPECT_EQ(bits(s), bits(orig));
}

TEST(VSwap, ExchangesBytesAndSameArrayIsUnchanged) {
  std::vector<double> a = kSpecials, b(kSpecials.rbegin(), kSpecials.rend());
  const std::vector<double> a0 = a, b0 = b;
  VSwap(a.data(), b.data(), static_cast<int32_t>(a.size()));
  EXPECT_EQ(bits(a), bits(b0));
  EXPECT_EQ(bits(b), bits(a0));
  VSwap(a.data(), a.data(), static_cast<int32_t>(a.size()));
  EXPECT_EQ(bits(a), bits(b0));
}

TEST(VSum, UpdatesByTheThreeCases) {
  const std::vector<double> a = sample(7, 2), b0 = sample(7, 3);
  struct Case {
    double alpha;
    double (*expect)(double a, double b, double alpha);
  };
  const Case cases[] = {
      {1.0, [](double x, double y, double) { return x + y; }},
      {kNaN, [](double x, double y, double) { return x + y; }},
      {-1.0, [](double x, double y, double) { return y - x; }},
      {0.3, [](double x, double y, double al) { return al * x + y; }},
  };
  for (const Case &c : cases) {
    std::vector<double> b = b0;
    VSum(c.alpha, const_cast<double *>(a.data()), 7, b.data());
    for (int i = 0; i < 7; ++i) EXPECT_SAME_BITS(c.expect(a[i], b0[i], c.alpha), b[i]) << c.alpha;
  }
}

TEST(VSum, SameArrayForBothOperands) {
  std::vector<double> v = {1.5, -2.0, kInf, 0.0};
  VSum(-1.0, v.data(), 4, v.data());
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_TRUE(std::isnan(v[2]));
  std::vector<double> w = {1.5, -2.0};
  VSum(1.0, w.data(), 2, w.data());
  EXPECT_THAT(w, ElementsAre(3.0, -4.0));
}

// ---- VSin, VCos -------------------------------------------------------

TEST(VSinVCos, OneMathCallPerElementAlsoInPlace) {
  std::vector<double> x = {0.0, kNegZero, 1.0, -3.5, 1e300, kInf, kNaN};
  std::vector<double> s(x.size()), c(x.size());
  VSin(x.data(), static_cast<int32_t>(x.size()), s.data());
  VCos(x.data(), static_cast<int32_t>(x.size()), c.data());
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_SAME_BITS(std::sin(x[i]), s[i]);
    EXPECT_SAME_BITS(std::cos(x[i]), c[i]);
  }
  std::vector<double> y = x;
  VSin(y.data(), static_cast<int32_t>(y.size()), y.data());
  EXPECT_EQ(bits(y), bits(s));
}

// ---- Reductions -------------------------------------------------------

TEST(VProd, SumsProductsFromZeroInAscendingOrder) {
  const std::vector<double> x = sample(11, 4), y = sample(11, 5);
  double s = 0.0;
  for (int i = 0; i < 11; ++i) s = y[i] * x[i] + s;
  EXPECT_SAME_BITS(s, VProd(const_cast<double *>(x.data()), const_cast<double *>(y.data()), 11));
  // Order shows: 1e16 + 1 - 1e16 is 0 ascending, not 1.
  double a[] = {1e16, 1.0, -1e16}, ones[] = {1, 1, 1};
  EXPECT_EQ(VProd(a, ones, 3), 0.0);
  EXPECT_SAME_BITS(0.0, VProd(a, ones, 0));
  double nz[] = {kNegZero};
  EXPECT_SAME_BITS(0.0, VProd(nz, ones, 1));  // the sum starts from +0.0
}

TEST(VNorm1, IsTheSignedSum) {
  double v[] = {1.0, -1.0, 2.5, 1e16, 0.5, -1e16};
  EXPECT_EQ(VNorm1(v, 2), 0.0);
  EXPECT_EQ(VNorm1(v, 3), 2.5);
  EXPECT_EQ(VNorm1(v + 3, 3), 0.0);  // ascending: 0.5 is lost against 1e16
  EXPECT_SAME_BITS(0.0, VNorm1(v, 0));
}

TEST(VNormMax, SignedMaximumWithItsNaNRule) {
  struct Case {
    std::vector<double> v;
    double expected;
  };
  const Case cases[] = {
      {{-5.0, 1.0}, 1.0},          {{7.0}, 7.0},
      {{kNaN, 3.0}, 3.0},          {{3.0, kNaN}, kNaN},
      {{3.0, kNaN, 2.0}, 2.0},     {{kNegZero, 0.0}, kNegZero},
      {{0.0, kNegZero}, 0.0},      {{-kInf, -1e308, -kInf}, -1e308},
      {{kPayloadNaN}, kPayloadNaN},
  };
  for (const Case &c : cases) {
    std::vector<double> v = c.v;
    EXPECT_SAME_BITS(c.expected, VNormMax(v.data(), static_cast<int32_t>(v.size())));
  }
}

TEST(VNormMax, NoElementsReadsNothingAndGivesQuietNaN) {
  for (int32_t n : {0, -1, std::numeric_limits<int32_t>::min()}) {
    double r = VNormMax(nullptr, n);
    EXPECT_TRUE(std::isnan(r)) << n;
  }
}

// ---- VProdT -----------------------------------------------------------

TEST(VProdT, OuterProductColumnByColumn) {
  double a[] = {1, 2}, b[] = {3, 4, 5}, m[7];
  std::fill(m, m + 7, kNaN);
  VProdT(2.0, a, 2, b, 3, m);
  EXPECT_THAT(std::vector<double>(m, m + 6), ElementsAre(6, 12, 8, 16, 10, 20));
  EXPECT_TRUE(std::isnan(m[6]));

  double bn[] = {kNaN, 4.0};
  VProdT(2.0, a, 2, bn, 2, m);  // a NaN factor copies the column unscaled
  EXPECT_THAT(std::vector<double>(m, m + 4), ElementsAre(1, 2, 8, 16));
}

TEST(VProdT, UnitFactorsCopyBitsAndNegatedFlipSigns) {
  std::vector<double> a = kSpecials;
  const int32_t n = static_cast<int32_t>(a.size());
  double b[] = {1.0, -1.0, 0.5};
  std::vector<double> m(3 * a.size());
  VProdT(1.0, a.data(), n, b, 3, m.data());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(bits(m[i]), bits(a[i]));
    EXPECT_EQ(bits(m[a.size() + i]), bits(a[i]) ^ (1ull << 63));
  }
  VProdT(-1.0, a.data(), n, b, 3, m.data());  // factors -1, 1, -0.5
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(bits(m[i]), bits(a[i]) ^ (1ull << 63));
    EXPECT_EQ(bits(m[a.size() + i]), bits(a[i]));
  }
}

// ---- Empty and negative lengths ---------------------------------------

TEST(VectorRoutines, ZeroOrNegativeLengthTouchesNothing) {
  for (int32_t n : {0, -1, -1000000, std::numeric_limits<int32_t>::min()}) {
    // Null arrays: any access at all would crash.
    VIni(nullptr, n, 0.0, 1.0);
    VCpy(2.0, nullptr, nullptr, n);
    VSwap(nullptr, nullptr, n);
    VSum(2.0, nullptr, n, nullptr);
    VSin(nullptr, n, nullptr);
    VCos(nullptr, n, nullptr);
    EXPECT_SAME_BITS(0.0, VProd(nullptr, nullptr, n));
    EXPECT_SAME_BITS(0.0, VNorm1(nullptr, n));
    double b[] = {1.0, 2.0};
    VProdT(2.0, nullptr, n, nullptr, n, nullptr);
    VProdT(2.0, nullptr, n, b, 2, nullptr);
  }
  EXPECT_THAT(notices_of([] { VCpy(1.0, nullptr, nullptr, 0); }), IsEmpty());
}

}  // namespace
