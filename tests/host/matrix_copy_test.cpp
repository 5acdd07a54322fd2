// MIni, MCpy, MCpyBlock and MSum through the public header: the worked
// cases, the refusals with their messages, and what must stay untouched.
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

// ---- MIni -------------------------------------------------------------

TEST(MIni, WritesTheStrideOfRowsPlusOneAndZeroElsewhere) {
  struct Case {
    int32_t rows, cols;
    std::vector<double> expected;  // in terms of v = 10, 20, 30, ...
  };
  const Case cases[] = {
      {3, 3, {10, 0, 0, 0, 20, 0, 0, 0, 30}},
      {3, 2, {10, 0, 0, 0, 20, 0}},
      {2, 3, {10, 0, 0, 20, 0, 0}},            // one wider: still the diagonal
      {2, 5, {10, 0, 0, 20, 0, 0, 40, 0, 0, 50}},  // indices 0, 3, 6, 9
      {1, 4, {10, 0, 30, 0}},
      {4, 1, {10, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    std::vector<double> v = {10, 20, 30, 40, 50};
    const std::size_t n = c.expected.size();
    std::vector<double> m(n + 2, kNaN);
    m[n] = m[n + 1] = kSentinel;
    MIni(m.data(), c.rows, c.cols, v.data());
    std::vector<double> head(m.begin(), m.begin() + n);
    // Bits, so that every 0.0 is +0.0 and nothing of the NaN fill is left.
    EXPECT_EQ(bits(head), bits(c.expected)) << c.rows << "x" << c.cols;
    EXPECT_EQ(m[n], kSentinel);
    EXPECT_EQ(m[n + 1], kSentinel);
  }
}

TEST(MIni, DiagonalValuesKeepTheirBits) {
  double v[] = {kPayloadNaN, kNegZero, kSignallingNaN};
  double m[9];
  MIni(m, 3, 3, v);
  EXPECT_SAME_BITS(kPayloadNaN, m[0]);
  EXPECT_SAME_BITS(kNegZero, m[4]);
  EXPECT_SAME_BITS(kSignallingNaN, m[8]);
  EXPECT_SAME_BITS(0.0, m[1]);
}

TEST(MIni, ZeroOrNegativeDimensionTouchesNothing) {
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  const std::pair<int32_t, int32_t> shapes[] = {{0, 5}, {5, 0}, {-1, 3},
                                                {3, -1}, {-2, -2}, {kMin, kMin}};
  for (auto [r, c] : shapes) MIni(nullptr, r, c, nullptr);
  EXPECT_THAT(notices_of([] { MIni(nullptr, 0, 0, nullptr); }), IsEmpty());
}

// ---- MCpy -------------------------------------------------------------

TEST(MCpy, TransposesWithTheAlphaCases) {
  double src[] = {1, 2, 3, 4, 5, 6};  // 2 x 3, columns (1,2) (3,4) (5,6)
  struct Case {
    const char *flag;
    double alpha;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"T", 1.0, {1, 3, 5, 2, 4, 6}},    {"t", 2.0, {2, 6, 10, 4, 8, 12}},
      {"Transpose", -1.0, {-1, -3, -5, -2, -4, -6}},
      {"T", kNaN, {1, 3, 5, 2, 4, 6}},   {"N", 2.0, {2, 4, 6, 8, 10, 12}},
      {"no", -1.0, {-1, -2, -3, -4, -5, -6}},
  };
  for (const Case &c : cases) {
    std::vector<double> dest(7, kSentinel);
    EXPECT_THAT(notices_of([&] { MCpy(c.flag, c.alpha, src, 2, 3, dest.data()); }),
                IsEmpty());
    EXPECT_THAT(std::vector<double>(dest.begin(), dest.begin() + 6),
                ElementsAreArray(c.expected))
        << c.flag << " " << c.alpha;
    EXPECT_EQ(dest[6], kSentinel);
  }
}

TEST(MCpy, UnitCopiesBitsAndNegatedUnitFlipsOnlyTheSign) {
  double src[] = {kNegZero, kPayloadNaN, kSignallingNaN, 0.0, kInf, 4.9e-324};
  for (const char *f : {"N", "T"}) {
    for (double alpha : {1.0, kNaN, -1.0}) {
      double dest[6];
      MCpy(f, alpha, src, 2, 3, dest);
      const std::uint64_t flip = alpha == -1.0 ? 1ull << 63 : 0;
      for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
          const double got = f[0] == 'N' ? dest[r + 2 * c] : dest[c + 3 * r];
          EXPECT_EQ(bits(got), bits(src[r + 2 * c]) ^ flip) << f << alpha << r << c;
        }
      }
    }
  }
}

TEST(MCpy, SameArrayIsRefusedBeforeTheFlagIsRead) {
  for (const char *f : {"N", "T", "x", ""}) {
    std::vector<double> m = {kPayloadNaN, 2, 3, kNegZero};
    const std::vector<double> before = m;
    EXPECT_THAT(notices_of([&] { MCpy(f, 2.0, m.data(), 2, 2, m.data()); }),
                ElementsAre(notice(kSameArrayText)))
        << f;
    EXPECT_EQ(bits(m), bits(before));
  }
  // The check is on the address alone: even an empty matrix is refused.
  double one = 1.0;
  EXPECT_THAT(notices_of([&] { MCpy("N", 1.0, &one, 0, 0, &one); }),
              ElementsAre(notice(kSameArrayText)));
}

TEST(MCpy, BadFlagIsRefusedWithDestinationUntouched) {
  double src[] = {1, 2, 3, 4};
  for (const char *f : {"x", "", "M", " T"}) {
    std::vector<double> dest = {kPayloadNaN, kNegZero, 5, 6, kSentinel};
    const std::vector<double> before = dest;
    EXPECT_THAT(notices_of([&] { MCpy(f, 1.0, src, 2, 2, dest.data()); }),
                ElementsAre(notice(kFlagText)))
        << "'" << f << "'";
    EXPECT_EQ(bits(dest), bits(before));
  }
}

TEST(MCpy, ZeroOrNegativeDimensionTouchesNothing) {
  double dest = kSentinel;
  for (const char *f : {"N", "T"}) {
    for (auto [r, c] : {std::pair{0, 3}, {3, 0}, {-1, 3}, {3, -1}, {-4, -4}}) {
      EXPECT_THAT(notices_of([&, r = r, c = c] { MCpy(f, 2.0, nullptr, r, c, &dest); }),
                  IsEmpty());
    }
  }
  EXPECT_EQ(dest, kSentinel);
}

// ---- MCpyBlock --------------------------------------------------------

TEST(MCpyBlock, UntransposedCopiesOnlyTheBlockRows) {
  // A 3 x 2 source (stride 3), its top 2 x 2 block into a stride-4 array.
  double src[] = {1, 2, 3, 4, 5, 6};
  std::vector<double> dest(8, kSentinel);
  EXPECT_THAT(notices_of([&] { MCpyBlock("N", 1.0, src, 3, 2, 2, dest.data(), 4); }),
              IsEmpty());
  EXPECT_THAT(dest, ElementsAre(1, 2, kSentinel, kSentinel, 4, 5, kSentinel, kSentinel));
  // A block inside a larger matrix is addressed by its first element.
  std::vector<double> d2(8, kSentinel);
  MCpyBlock("n", 0.5, src + 1, 3, 2, 2, d2.data() + 1, 4);
  EXPECT_THAT(d2, ElementsAre(kSentinel, 1, 1.5, kSentinel, kSentinel, 2.5, 3, kSentinel));
}

TEST(MCpyBlock, TransposedWritesTheColumnsAsRows) {
  double src[] = {1, 2, 3, 4, 5, 6};  // 2 x 3, stride 2
  std::vector<double> dest(7, kSentinel);
  MCpyBlock("T", 1.0, src, 2, 2, 3, dest.data(), 3);
  EXPECT_THAT(dest, ElementsAre(1, 3, 5, 2, 4, 6, kSentinel));
  // Stride 4: the fourth row of each destination column stays.
  std::vector<double> d4(8, kSentinel);
  MCpyBlock("t", -1.0, src, 2, 2, 3, d4.data(), 4);
  EXPECT_THAT(d4, ElementsAre(-1, -3, -5, kSentinel, -2, -4, -6, kSentinel));
}

// The flag decides which dimension is held against the destination stride.
TEST(MCpyBlock, DimensionTestsFollowTheFlag) {
  struct Case {
    const char *flag;
    int32_t s1, rows, cols, d1;
    bool refused;
  };
  const Case cases[] = {
      {"N", 3, 2, 2, 1, true},   // rows > wDimD1
      {"N", 3, 2, 2, 4, false},
      {"N", 1, 2, 2, 4, true},   // rows > wDimS1
      {"N", 2, 2, 3, 2, false},  // cols > wDimD1 is no matter untransposed
      {"T", 2, 2, 3, 3, false},
      {"T", 2, 2, 3, 2, true},   // cols > wDimD1
      {"T", 1, 2, 3, 3, true},   // rows > wDimS1 whatever wDimD1 is
      {"T", 1, 2, 3, 100, true},
      {"T", 3, 3, 1, 1, false},  // rows > wDimD1 is no matter transposed
      {"N", 3, 4, 0, 9, true},   // refused even when no column is copied
  };
  for (const Case &c : cases) {
    std::vector<double> src = sample(40, 7);
    std::vector<double> dest(40, kSentinel);
    dest[0] = kPayloadNaN;
    const std::vector<double> src0 = src, dest0 = dest;
    const auto shown = notices_of(
        [&] { MCpyBlock(c.flag, 1.0, src.data(), c.s1, c.rows, c.cols, dest.data(), c.d1); });
    const auto where = testing::Message() << c.flag << " S1=" << c.s1 << " " << c.rows << "x"
                                          << c.cols << " D1=" << c.d1;
    EXPECT_EQ(bits(src), bits(src0)) << where;
    if (c.refused) {
      EXPECT_THAT(shown, ElementsAre(notice(kDimensionText))) << where;
      EXPECT_EQ(bits(dest), bits(dest0)) << where;
    } else {
      EXPECT_THAT(shown, IsEmpty()) << where;
      EXPECT_NE(bits(dest), bits(dest0)) << where;
    }
  }
}

TEST(MCpyBlock, BadFlagIsReportedOnceBeforeAnyDimensionTest) {
  double src[] = {1, 2, 3, 4};
  for (const char *f : {"x", ""}) {
    for (int32_t d1 : {2, 0}) {  // valid and invalid strides alike
      std::vector<double> dest = {kPayloadNaN, kNegZero, 7, 8};
      const std::vector<double> before = dest;
      EXPECT_THAT(notices_of([&] { MCpyBlock(f, 1.0, src, 2, 2, 2, dest.data(), d1); }),
                  ElementsAre(notice(kFlagText)));
      EXPECT_EQ(bits(dest), bits(before));
    }
  }
}

TEST(MCpyBlock, InPlaceScalesOrMirrorsTheBlock) {
  std::vector<double> m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  MCpyBlock("N", 2.0, m.data(), 3, 2, 3, m.data(), 3);
  EXPECT_THAT(m, ElementsAre(2, 4, 3, 8, 10, 6, 14, 16, 9));
  // A square block at the same address is not transposed: each element
  // above the diagonal receives its mirror from below, which stays.
  std::vector<double> t = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_THAT(notices_of([&] { MCpyBlock("T", 1.0, t.data(), 3, 3, 3, t.data(), 3); }),
              IsEmpty());
  EXPECT_THAT(t, ElementsAre(1, 2, 3, 2, 5, 6, 3, 6, 9));
}

TEST(MCpyBlock, ZeroOrNegativeExtentTouchesNothing) {
  for (const char *f : {"N", "T"}) {
    for (auto [r, c] : {std::pair{0, 3}, {3, 0}, {-1, 3}, {3, -1}, {-4, -4}}) {
      // Strides large enough that no dimension test refuses.
      EXPECT_THAT(
          notices_of([&, r = r, c = c] { MCpyBlock(f, 2.0, nullptr, 5, r, c, nullptr, 5); }),
          IsEmpty())
          << f << r << c;
    }
  }
}

// ---- MSum -------------------------------------------------------------

TEST(MSum, TransposedUpdateByTheAlphaCases) {
  double a[] = {1, 2, 3, 4, 5, 6};  // 2 x 3
  struct Case {
    const char *flag;
    double alpha, b;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"T", 1.0, 0.0, {1, 3, 5, 2, 4, 6}},
      {"t", -1.0, 10.0, {9, 7, 5, 8, 6, 4}},
      {"Transpose", 2.0, 10.0, {12, 16, 20, 14, 18, 22}},
      {"T", kNaN, 10.0, {11, 13, 15, 12, 14, 16}},
      {"N", -1.0, 10.0, {9, 8, 7, 6, 5, 4}},
      {"n", 0.5, 1.0, {1.5, 2, 2.5, 3, 3.5, 4}},
  };
  for (const Case &c : cases) {
    std::vector<double> b(7, c.b);
    b[6] = kSentinel;
    EXPECT_THAT(notices_of([&] { MSum(c.flag, c.alpha, a, 2, 3, b.data()); }), IsEmpty());
    EXPECT_THAT(std::vector<double>(b.begin(), b.begin() + 6), ElementsAreArray(c.expected))
        << c.flag << " " << c.alpha;
    EXPECT_EQ(b[6], kSentinel);
  }
}

TEST(MSum, SameArrayTransposedFollowsTheLoopOrder) {
  // b[i + 2j] += a[j + 2i], i the column of a: (0,0), then b[2] += a[1],
  // then b[1] += a[2] (which already holds 5), then (1,1).
  std::vector<double> m = {1, 2, 3, 4};
  MSum("T", 1.0, m.data(), 2, 2, m.data());
  EXPECT_THAT(m, ElementsAre(2, 7, 5, 8));
}

TEST(MSum, BadFlagIsRefusedWithDestinationUntouched) {
  double a[] = {1, 2, 3, 4};
  for (const char *f : {"x", ""}) {
    std::vector<double> b = {kPayloadNaN, kNegZero, 3, 4};
    const std::vector<double> before = b;
    EXPECT_THAT(notices_of([&] { MSum(f, 1.0, a, 2, 2, b.data()); }),
                ElementsAre(notice(kFlagText)));
    EXPECT_EQ(bits(b), bits(before));
  }
}

TEST(MSum, ZeroOrNegativeDimensionTouchesNothing) {
  for (const char *f : {"N", "T"}) {
    for (auto [r, c] : {std::pair{0, 3}, {3, 0}, {-1, 3}, {3, -1}, {-4, -4}}) {
      EXPECT_THAT(notices_of([&, r = r, c = c] { MSum(f, 2.0, nullptr, r, c, nullptr); }),
                  IsEmpty());
    }
  }
}

}  // namespace
