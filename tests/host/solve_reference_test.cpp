// LSolve and LPolyFit against the reference transcription of the
// elimination and of the fit (tests/reference), bit for bit, on random
// systems and fits of many kinds.  Whatever path the library takes, every
// element must come out as the documented loops make it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ORVANE.h"
#include "reference.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

char kN[] = "N", kT[] = "T";

// Arithmetic decides which NaN a result carries, so any NaN matches any
// NaN; every other value must match in all its bits.
::testing::AssertionResult same_results(const std::vector<double> &got,
                                        const std::vector<double> &want) {
  for (std::size_t i = 0; i < want.size(); ++i) {
    const bool both_nan = std::isnan(got[i]) && std::isnan(want[i]);
    if (bits(got[i]) != bits(want[i]) && !both_nan) {
      return ::testing::AssertionFailure()
             << "element " << i << " of " << want.size() << ": got " << got[i] << " (0x"
             << std::hex << bits(got[i]) << "), want " << want[i] << " (0x" << bits(want[i])
             << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// A system as the elimination sees it: W(r, c) = w[r + n*c].
struct System {
  int n;
  std::vector<double> w, b;
};

enum class Kind {
  Uniform,      // entries in (-1, 1)
  Scaled,       // rows and columns scaled by 2^-250 .. 2^250, and one row of
                // subnormals
  Sparse,       // a few entries a row, signed zeros elsewhere: most rows
                // are skipped at most steps
  NaNRight,     // dominant rows, nothing below the diagonal but half of the
                // subdiagonal, and NaNs right of the diagonal in pivot rows
                // with only zero factors below: those rows must be skipped,
                // not given 0 x NaN
  NaNBelow,     // dominant rows (no exchange) with NaNs below the diagonal:
                // each lies under its pivot and is skipped with its row
  Specials,     // infinities, signed zeros and a subnormal anywhere
};

const char *name(Kind kind) {
  static const char *const names[] = {"uniform",   "scaled",   "sparse",
                                      "NaN right", "NaN below", "specials"};
  return names[static_cast<int>(kind)];
}

System make_system(Kind kind, int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), chance(0.0, 1.0);
  std::uniform_int_distribution<int> scale(-250, 250), index(0, n - 1);
  System s{n, std::vector<double>(std::size_t{1} * n * n), std::vector<double>(n)};
  auto W = [&s, n](int r, int c) -> double & { return s.w[r + std::size_t{1} * n * c]; };
  for (double &v : s.w) v = unit(gen);
  for (double &v : s.b) v = unit(gen);
  // Each row's diagonal entry above the sum of the others' magnitudes, so
  // that no pivot step exchanges columns.
  auto make_dominant = [&] {
    for (int r = 0; r < n; ++r) {
      double sum = 1.0;
      for (int c = 0; c < n; ++c)
        if (c != r) sum += std::fabs(W(r, c));
      W(r, r) = W(r, r) < 0 ? -sum : sum;
    }
  };
  switch (kind) {
    case Kind::Uniform:
      break;
    case Kind::Scaled: {
      std::vector<int> row(n), col(n);
      for (int &e : row) e = scale(gen);
      for (int &e : col) e = scale(gen);
      for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) W(r, c) = std::ldexp(W(r, c), row[r] + col[c]);
        s.b[r] = std::ldexp(s.b[r], row[r]);
      }
      const int tiny = index(gen);
      for (int c = 0; c < n; ++c) W(tiny, c) = std::ldexp(unit(gen), -1040);
      s.b[tiny] = std::ldexp(unit(gen), -1040);
      break;
    }
    case Kind::Sparse: {
      const double keep = std::min(1.0, 3.0 / n);
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
          if (c != r && chance(gen) > keep) W(r, c) = chance(gen) < 0.3 ? kNegZero : 0.0;
      break;
    }
    case Kind::NaNRight: {
      const double keep = std::min(1.0, 3.0 / n);
      for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
          const bool kept =
              c > r ? chance(gen) < keep : c == r || (c == r - 1 && chance(gen) < 0.5);
          if (!kept) W(r, c) = chance(gen) < 0.3 ? kNegZero : 0.0;
        }
      }
      make_dominant();
      // Rows 1 and 3 get a NaN, and every row below them is skipped at
      // their steps.  The back substitution carries the NaN up to x_0
      // (0 x NaN is NaN there), but the x_i below stay finite.
      for (int r : {1, 3}) {
        if (r + 5 >= n) break;
        W(r + 1, r) = 0.0;
        std::uniform_int_distribution<int> right(r + 5, n - 1);
        W(r, right(gen)) = kNaN;
      }
      break;
    }
    case Kind::NaNBelow:
      make_dominant();
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < r; ++c)
          if (chance(gen) < 0.1) W(r, c) = kNaN;
      break;
    case Kind::Specials:
      for (double special : {kInf, -kInf, kNegZero, 0.0, 4.9e-324})
        W(index(gen), index(gen)) = special;
      break;
  }
  return s;
}

// The stored matrix whose flag gives W: W itself for 'N', W^T for 'T'.
std::vector<double> stored(const System &s, char flag) {
  if (flag == 'N') return s.w;
  std::vector<double> a(s.w.size());
  for (int r = 0; r < s.n; ++r)
    for (int c = 0; c < s.n; ++c)
      a[c + std::size_t{1} * s.n * r] = s.w[r + std::size_t{1} * s.n * c];
  return a;
}

// Solves with the library and with the reference and compares: the same
// solution, or the same refusal with pdDest as it was; the matrix is never
// written.  Returns whether the reference solved it.
bool check_solve(const System &s, char flag, const std::string &what) {
  const std::vector<double> a0 = stored(s, flag);
  std::vector<double> want = s.b;
  const bool solved = orvane_reference::lsolve(flag, a0.data(), s.n, s.b.data(), want.data());
  std::vector<double> a = a0, x = s.b;
  const std::vector<std::string> notices =
      notices_of([&] { LSolve(flag == 'N' ? kN : kT, a.data(), s.n, x.data()); });
  EXPECT_EQ(bits(a), bits(a0)) << what << ": the matrix was written";
  if (solved) {
    EXPECT_THAT(notices, IsEmpty()) << what;
    EXPECT_TRUE(same_results(x, want)) << what;
  } else {
    EXPECT_THAT(notices, ElementsAre(notice(kSingularText))) << what;
    EXPECT_EQ(bits(x), bits(s.b)) << what << ": pdDest changed by a refusal";
  }
  return solved;
}

std::string describe(Kind kind, int n, char flag, unsigned seed) {
  std::ostringstream out;
  out << name(kind) << " n " << n << " flag " << flag << " seed " << seed;
  return out.str();
}

TEST(LSolveReference, RandomSystemsOfEveryKind) {
  // Every small order, then orders around the block edges a blocked
  // elimination is likely to have.
  std::vector<int> sizes;
  for (int n = 1; n <= 24; ++n) sizes.push_back(n);
  for (int n : {31, 32, 33, 47, 48, 49, 63, 64, 65, 97, 127, 128, 129, 200, 300})
    sizes.push_back(n);
  const Kind kinds[] = {Kind::Uniform,  Kind::Scaled,   Kind::Sparse,
                        Kind::NaNRight, Kind::NaNBelow, Kind::Specials};
  unsigned seed = 1;
  for (int n : sizes) {
    for (Kind kind : kinds) {
      for (char flag : {'N', 'T'}) {
        const System s = make_system(kind, n, seed);
        const bool solved = check_solve(s, flag, describe(kind, n, flag, seed));
        if (kind == Kind::NaNBelow) {
          // Each NaN lies under its pivot and is skipped with its row: the
          // solution is finite.
          EXPECT_TRUE(solved) << describe(kind, n, flag, seed);
        }
        ++seed;
      }
    }
  }
}

TEST(LSolveReference, LargerSystems) {
  struct Case {
    Kind kind;
    int n;
    char flag;
  };
  const Case cases[] = {
      {Kind::Uniform, 383, 'T'}, {Kind::Sparse, 384, 'N'},  {Kind::Scaled, 385, 'N'},
      {Kind::NaNBelow, 512, 'T'}, {Kind::Uniform, 513, 'N'},
  };
  unsigned seed = 1000;
  for (const Case &c : cases) {
    check_solve(make_system(c.kind, c.n, seed), c.flag, describe(c.kind, c.n, c.flag, seed));
    ++seed;
  }
}

TEST(LSolveReference, SystemsSingularAtAChosenStepAreRefused) {
  // Row k of W is made zero, -0.0, NaN, or twice row 0, whose largest entry
  // is an exact 1.0: the first step then clears row k to exact zeros.
  // Either way no entry of row k can be a pivot when step k comes (or the
  // last diagonal entry is zero, for k = n - 1), after the steps before it
  // have transformed b.
  enum class Defect { Zero, NegZero, NaN, Twice };
  for (int n : {1, 2, 5, 37, 130}) {
    std::set<int> steps = {0, n / 2, n - 1};
    if (n > 1) steps.insert(1);
    for (int k : steps) {
      for (Defect defect : {Defect::Zero, Defect::NegZero, Defect::NaN, Defect::Twice}) {
        if (defect == Defect::Twice && k == 0) continue;
        System s = make_system(Kind::Uniform, n, 77u * n + k);
        auto W = [&s, n](int r, int c) -> double & { return s.w[r + std::size_t{1} * n * c]; };
        W(0, n / 3) = 1.0;
        for (int c = 0; c < n; ++c) {
          switch (defect) {
            case Defect::Zero: W(k, c) = 0.0; break;
            case Defect::NegZero: W(k, c) = kNegZero; break;
            case Defect::NaN: W(k, c) = kNaN; break;
            case Defect::Twice: W(k, c) = 2.0 * W(0, c); break;
          }
        }
        for (char flag : {'N', 'T'}) {
          std::ostringstream what;
          what << "n " << n << " row " << k << " defect " << static_cast<int>(defect)
               << " flag " << flag;
          EXPECT_FALSE(check_solve(s, flag, what.str())) << what.str() << " was solved";
        }
      }
    }
  }
}

// The fit with the library and with the reference: the same coefficients,
// or the same refusal with pdPoly as it was; the data are never written and
// nothing past the coefficients is.
bool check_fit(const std::vector<double> &t0, const std::vector<double> &y0, int degree,
               const std::string &what) {
  const int points = static_cast<int>(t0.size());
  std::vector<double> want(degree + 2, kSentinel);
  const bool fitted = orvane_reference::lpolyfit(t0.data(), y0.data(), points, degree, want.data());
  std::vector<double> t = t0, y = y0, poly(degree + 2, kSentinel);
  const std::vector<std::string> notices =
      notices_of([&] { LPolyFit(t.data(), y.data(), points, poly.data(), degree); });
  EXPECT_EQ(bits(t), bits(t0)) << what;
  EXPECT_EQ(bits(y), bits(y0)) << what;
  EXPECT_TRUE(same_results(poly, want)) << what;
  if (fitted) {
    EXPECT_THAT(notices, IsEmpty()) << what;
  } else {
    EXPECT_THAT(notices, ElementsAre(notice(kSingularText))) << what;
  }
  return fitted;
}

TEST(LPolyFitReference, RandomFits) {
  enum class Abscissae { Unit, Wide, SmallIntegers, AllTwo };
  std::mt19937_64 gen(5);
  for (int degree = 0; degree <= 8; ++degree) {
    for (int points : {degree + 1, degree + 2, 2 * degree + 3, 40, 333}) {
      for (Abscissae kind :
           {Abscissae::Unit, Abscissae::Wide, Abscissae::SmallIntegers, Abscissae::AllTwo}) {
        std::uniform_real_distribution<double> unit(-1.0, 1.0), wide(-50.0, 50.0);
        std::uniform_int_distribution<int> small(-3, 3);
        std::vector<double> t(points), y(points);
        for (int j = 0; j < points; ++j) {
          switch (kind) {
            case Abscissae::Unit: t[j] = unit(gen); break;
            case Abscissae::Wide: t[j] = wide(gen); break;
            // Repeated abscissae: some of these systems are singular.
            case Abscissae::SmallIntegers: t[j] = small(gen); break;
            case Abscissae::AllTwo: t[j] = 2.0; break;
          }
          y[j] = wide(gen);
        }
        std::ostringstream what;
        what << "degree " << degree << " points " << points << " abscissae "
             << static_cast<int>(kind);
        const bool fitted = check_fit(t, y, degree, what.str());
        if (kind == Abscissae::AllTwo && degree > 0) {
          // Powers of two: the elimination clears the rows below the first
          // exactly.
          EXPECT_FALSE(fitted) << what.str();
        }
      }
    }
  }
  // Many points, the normal equations' sums long.
  std::vector<double> t = sample(5000, 11), y = sample(5000, 12);
  for (int degree : {1, 4, 8})
    check_fit(t, y, degree, "5000 points, degree " + std::to_string(degree));
}

}  // namespace
