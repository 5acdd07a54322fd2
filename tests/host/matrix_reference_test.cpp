// The six matrix routines against the plain reference loops, bit for bit,
// over many shapes, both flags (in their different spellings) and the
// dAlpha and dBeta cases.  Every array carries sentinel padding past its
// end (and the blocks of MCpyBlock padding rows inside each column), and
// the inputs are compared too, so a stray write anywhere shows.
#include <cstdint>
#include <sstream>
#include <string>

#include "ORVANE.h"
#include "reference.h"
#include "test_support.h"

namespace {

using namespace orvane_test;
using ::testing::IsEmpty;

constexpr std::size_t kTail = 3;
const double kPad = -999.125;

const std::vector<int32_t> kSizes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 33};
const std::vector<double> kAlphas = {1.0, -1.0, 0.7, kNaN};
const std::vector<double> kBetas = {0.0, kNegZero, 1.0, 1.3, kNaN};

// Spellings that must all read as the same flag.
const char *spelling(char f, int n) {
  static const char *const plain[] = {"N", "n", "no"};
  static const char *const transposed[] = {"T", "t", "Transpose"};
  return f == 'N' ? plain[n % 3] : transposed[n % 3];
}
// n values followed by kTail pads.  With `specials`, every fifth value is
// one whose bits a careless copy would change; arithmetic routines get
// finite values only (and signed zeros), so their results are NaN-free and
// any difference is a real one.
std::vector<double> operand(std::int64_t n, unsigned seed, bool specials) {
  std::vector<double> v = sample(static_cast<std::size_t>(n), seed);
  const double copy_specials[] = {kPayloadNaN, kNegZero, kSignallingNaN, kInf, 4.9e-324};
  for (std::int64_t i = 2; i < n; i += 5) {
    v[i] = specials ? copy_specials[(i / 5) % 5] : (i % 2 ? kNegZero : 0.0);
  }
  v.insert(v.end(), kTail, kPad);
  return v;
}

// A destination the products may overwrite without reading: NaN garbage
// must then never reach a result.
std::vector<double> garbage(std::int64_t n) {
  std::vector<double> v(static_cast<std::size_t>(n), kPayloadNaN);
  v.insert(v.end(), kTail, kPad);
  return v;
}

::testing::AssertionResult same_bits(const std::vector<double> &got,
                                     const std::vector<double> &want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "size differs";
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (bits(got[i]) != bits(want[i])) {
      return ::testing::AssertionFailure()
             << "element " << i << " of " << got.size() << ": got " << got[i] << " (0x"
             << std::hex << bits(got[i]) << "), want " << want[i] << " (0x" << bits(want[i])
             << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

bool tail_intact(const std::vector<double> &v) {
  for (std::size_t i = v.size() - kTail; i < v.size(); ++i) {
    if (bits(v[i]) != bits(kPad)) return false;
  }
  return true;
}

std::string where(const char *f, std::initializer_list<std::int64_t> dims, double alpha,
                  double beta = 0.0) {
  std::ostringstream out;
  out << "flag " << f << " dims";
  for (std::int64_t d : dims) out << " " << d;
  out << " alpha " << alpha << " beta " << beta;
  return out.str();
}

TEST(MatrixReference, MIni) {
  // Wider than tall is where the stride runs past the diagonal.
  std::vector<std::pair<int32_t, int32_t>> shapes;
  for (int32_t r : kSizes)
    for (int32_t c : kSizes) shapes.emplace_back(r, c);
  shapes.insert(shapes.end(), {{1, 40}, {3, 40}, {5, 23}, {40, 3}});
  unsigned seed = 1;
  EXPECT_THAT(notices_of([&] {
    for (auto [r, c] : shapes) {
      const std::vector<double> diag = operand(c, seed++, true);
      std::vector<double> m = garbage(std::int64_t{r} * c), want = m, vet = diag;
      MIni(m.data(), r, c, vet.data());
      orvane_reference::mini(want.data(), r, c, diag.data());
      EXPECT_TRUE(same_bits(m, want)) << r << "x" << c;
      EXPECT_TRUE(tail_intact(m));
      EXPECT_TRUE(same_bits(vet, diag));
    }
  }),
              IsEmpty());
}

TEST(MatrixReference, MCpyAndMSum) {
  int n = 0;
  EXPECT_THAT(notices_of([&] {
    for (char f : {'N', 'T'}) {
      for (int32_t r : kSizes) {
        for (int32_t c : kSizes) {
          for (double alpha : kAlphas) {
            const char *text = spelling(f, n++);
            const std::int64_t count = std::int64_t{r} * c;
            // MCpy: the copy keeps the bits of the special values.
            const std::vector<double> a0 = operand(count, static_cast<unsigned>(n), true);
            std::vector<double> a = a0, dest = garbage(count), want = dest;
            MCpy(text, alpha, a.data(), r, c, dest.data());
            orvane_reference::mcpy(f, alpha, a0.data(), r, c, want.data());
            EXPECT_TRUE(same_bits(dest, want)) << "MCpy " << where(text, {r, c}, alpha);
            EXPECT_TRUE(tail_intact(dest));
            EXPECT_TRUE(same_bits(a, a0));

            // MSum: finite operands, so results compare exactly.
            const std::vector<double> s0 = operand(count, static_cast<unsigned>(n) + 7, false);
            const std::vector<double> b0 = operand(count, static_cast<unsigned>(n) + 9, false);
            std::vector<double> s = s0, b = b0, bwant = b0;
            MSum(text, alpha, s.data(), r, c, b.data());
            orvane_reference::msum(f, alpha, s0.data(), r, c, bwant.data());
            EXPECT_TRUE(same_bits(b, bwant)) << "MSum " << where(text, {r, c}, alpha);
            EXPECT_TRUE(tail_intact(b));
            EXPECT_TRUE(same_bits(s, s0));
          }
        }
      }
    }
  }),
              IsEmpty());
}

TEST(MatrixReference, MCpyBlock) {
  int n = 0;
  EXPECT_THAT(notices_of([&] {
    for (char f : {'N', 'T'}) {
      for (int32_t r : kSizes) {
        for (int32_t c : kSizes) {
          // Strides exact and one more than needed, the padding rows filled
          // with values that must be neither copied nor overwritten.
          for (int32_t extra : {0, 1}) {
            const int32_t lda = r + extra;
            const int32_t ldd = (f == 'N' ? r : c) + extra;
            const std::int64_t src_count = std::int64_t{lda} * c;
            const std::int64_t dest_count = std::int64_t{ldd} * (f == 'N' ? c : r);
            for (double alpha : kAlphas) {
              const char *text = spelling(f, n++);
              const std::vector<double> a0 = operand(src_count, static_cast<unsigned>(n), true);
              std::vector<double> a = a0, dest(static_cast<std::size_t>(dest_count) + kTail, kPad);
              std::vector<double> want = dest;
              MCpyBlock(text, alpha, a.data(), lda, r, c, dest.data(), ldd);
              orvane_reference::mcpy_block(f, alpha, a0.data(), lda, r, c, want.data(), ldd);
              EXPECT_TRUE(same_bits(dest, want))
                  << where(text, {lda, r, c, ldd}, alpha);
              EXPECT_TRUE(same_bits(a, a0));
              if (extra == 1) {
                // The padding row of each destination column is untouched.
                const int32_t cols = f == 'N' ? c : r;
                for (int32_t k = 0; k < cols; ++k) {
                  EXPECT_EQ(bits(dest[static_cast<std::size_t>(ldd) * k + ldd - 1]), bits(kPad));
                }
              }
            }
          }
        }
      }
    }
  }),
              IsEmpty());
}

TEST(MatrixReference, MVMul) {
  int n = 0;
  EXPECT_THAT(notices_of([&] {
    for (char f : {'N', 'T'}) {
      for (int32_t r : kSizes) {
        for (int32_t c : kSizes) {
          const std::int64_t xlen = f == 'N' ? c : r, ylen = f == 'N' ? r : c;
          const std::vector<double> a0 = operand(std::int64_t{r} * c, static_cast<unsigned>(n), false);
          const std::vector<double> x0 = operand(xlen, static_cast<unsigned>(n) + 3, false);
          for (double alpha : kAlphas) {
            for (double beta : kBetas) {
              const char *text = spelling(f, n++);
              const bool overwrites = !(beta < 0.0 || beta > 0.0);
              const std::vector<double> y0 =
                  overwrites ? garbage(ylen) : operand(ylen, static_cast<unsigned>(n) + 5, false);
              std::vector<double> a = a0, x = x0, y = y0, want = y0;
              MVMul(text, alpha, a.data(), r, c, x.data(), beta, y.data());
              orvane_reference::mvmul(f, alpha, a0.data(), r, c, x0.data(), beta, want.data());
              EXPECT_TRUE(same_bits(y, want)) << where(text, {r, c}, alpha, beta);
              EXPECT_TRUE(tail_intact(y));
              EXPECT_TRUE(same_bits(a, a0));
              EXPECT_TRUE(same_bits(x, x0));
            }
          }
        }
      }
    }
  }),
              IsEmpty());
}

TEST(MatrixReference, MMMul) {
  struct Shape {
    int32_t ar, ac, bc;
  };
  std::vector<Shape> shapes;
  for (int32_t ar = 0; ar <= 9; ++ar)
    for (int32_t ac = 0; ac <= 9; ++ac)
      for (int32_t bc = 0; bc <= 9; ++bc) shapes.push_back({ar, ac, bc});
  shapes.insert(shapes.end(), {{17, 33, 5}, {33, 17, 9}, {64, 3, 40}, {1, 100, 1},
                               {100, 1, 100}, {16, 16, 16}});
  int n = 0;
  EXPECT_THAT(notices_of([&] {
    for (char f : {'N', 'T'}) {
      for (const Shape &s : shapes) {
        const std::int64_t brows = f == 'N' ? s.ac : s.ar;
        const std::int64_t drows = f == 'N' ? s.ar : s.ac;
        const std::vector<double> a0 =
            operand(std::int64_t{s.ar} * s.ac, static_cast<unsigned>(n), false);
        const std::vector<double> b0 = operand(brows * s.bc, static_cast<unsigned>(n) + 3, false);
        for (double alpha : kAlphas) {
          for (double beta : kBetas) {
            const char *text = spelling(f, n++);
            const bool overwrites = !(beta < 0.0 || beta > 0.0);
            const std::vector<double> d0 =
                overwrites ? garbage(drows * s.bc)
                           : operand(drows * s.bc, static_cast<unsigned>(n) + 5, false);
            std::vector<double> a = a0, b = b0, d = d0, want = d0;
            MMMul(text, alpha, a.data(), s.ar, s.ac, b.data(), s.bc, beta, d.data());
            orvane_reference::mmmul(f, alpha, a0.data(), s.ar, s.ac, b0.data(), s.bc, beta,
                                    want.data());
            EXPECT_TRUE(same_bits(d, want)) << where(text, {s.ar, s.ac, s.bc}, alpha, beta);
            EXPECT_TRUE(tail_intact(d));
            EXPECT_TRUE(same_bits(a, a0));
            EXPECT_TRUE(same_bits(b, b0));
          }
        }
      }
      // The same array as both operands, as A^T A and A A use it.
      for (int32_t k : {1, 2, 5, 9}) {
        const std::vector<double> a0 = operand(std::int64_t{k} * k, 99u + k, false);
        std::vector<double> a = a0, d = garbage(std::int64_t{k} * k), want = d;
        MMMul(spelling(f, 0), 0.7, a.data(), k, k, a.data(), k, 0.0, d.data());
        orvane_reference::mmmul(f, 0.7, a0.data(), k, k, a0.data(), k, 0.0, want.data());
        EXPECT_TRUE(same_bits(d, want)) << f << " same operand " << k;
        EXPECT_TRUE(same_bits(a, a0));
      }
    }
  }),
              IsEmpty());
}

}  // namespace
