// The matrix routines against their plain loops: MIni, MCpy, MCpyBlock,
// MSum, MVMul and MMMul, with their refusals in the order the routines
// check them (the same-array test before the flag; MCpyBlock's dimension
// test chosen by the flag).
#include <algorithm>

#include "ORVANE.h"
#include "fuzz_support.h"
#include "kernels/path_table.h"
#include "reference/matrix.h"
#include "reference/vector.h"

using namespace orvane_fuzz;

namespace {

constexpr std::int64_t kMaxSide = 1024;
constexpr std::int64_t kMaxElements = 1 << 18;
// Rarely, whole matrices of up to this many elements, in any shape: copied
// as one vector they take the paths of very long vectors.
const std::int64_t kFarElements = 2 * orvane::kernels().tuning->stream_from;
// The products: each dimension up to past the block edges of a blocked
// kernel, the multiplications of one call bounded.
constexpr std::int64_t kMaxProductSide = 1536;
constexpr std::int64_t kMaxProductArea = 1 << 19;
constexpr std::int64_t kMaxProductWork = 1 << 21;

const std::string kFlagNotice = notice_line("Only 'T' or 'N' flag allowed !");
const std::string kSameNotice = notice_line("Destination and source array can't be the same !");
const std::string kDimensionNotice = notice_line("Dimension of array is incompatible !");

std::int64_t at_least_1(std::int64_t n) { return std::max<std::int64_t>(1, n); }

// The second dimension of a matrix whose first is `first`, within `max`
// elements (rarely `far`).
std::int32_t second_dim(Input &in, std::int32_t first, std::int64_t side, std::int64_t max,
                        std::int64_t far = 0) {
  const std::int64_t f = at_least_1(extent(first));
  return dim(in, std::min(side, max / f), far / f);
}

// MIni reads pdVet at the columns of the elements k * (rows + 1): the
// entries up to the last such column.
std::int64_t mini_entries(std::int64_t rows, std::int64_t cols) {
  const std::int64_t count = rows * cols;
  if (count == 0) return 0;
  const std::int64_t last = (count - 1) / (rows + 1) * (rows + 1);
  return last / rows + 1;
}

void mini(Input &in) {
  Check check("MIni", in);
  // A dimension beyond any array is allowed where the other addresses
  // nothing.
  const std::int32_t rows = dim_or_huge(in, kMaxSide);
  const std::int32_t cols =
      extent(rows) == 0 ? dim_or_huge(in, kMaxSide)
                        : second_dim(in, rows, kMaxSide, kMaxElements, kFarElements);
  const std::int64_t entries = mini_entries(extent(rows), extent(cols));
  Layout layout;
  const int m = layout.array("pdMat", area(rows, cols));
  const int v = place(layout, in, "pdVet", m, entries);
  Arrays got(layout, in), want(got);
  check.describe("MIni(pdMat, %d, %d, pdVet)", rows, cols);
  check.describe_layout(layout);
  check.run([&] { MIni(got[m], rows, cols, got[v]); });
  orvane::mini_plain(want[m], extent(rows), extent(cols), want[v]);
  check.expect_notices("");
  check.expect_arrays(got, want, {});  // bytes and zeros: exact
}

// MCpy and MSum: a whole rows x cols matrix into a second one of as many
// elements, which may lie against it (MCpy refuses the same address).
void whole(Input &in, bool sum) {
  const char *name = sum ? "MSum" : "MCpy";
  Check check(name, in);
  const FlagArg flag(in);
  const double alpha = value(in);
  const std::int32_t rows = dim(in, kMaxSide);
  const std::int32_t cols = second_dim(in, rows, kMaxSide, kMaxElements, kFarElements);
  const std::int64_t count = area(rows, cols);
  Layout layout;
  const int a = layout.array(sum ? "pdMatA" : "pdMat", count);
  const int d = place(layout, in, sum ? "pdMatB" : "pdDest", a, count);
  Arrays got(layout, in), want(got);
  check.describe("%s(%s, %s, a, %d, %d, b)", name, flag.describe().c_str(), hex(alpha).text, rows,
                 cols);
  check.describe_layout(layout);
  if (sum)
    check.run([&] { MSum(flag.get(), alpha, got[a], rows, cols, got[d]); });
  else
    check.run([&] { MCpy(flag.get(), alpha, got[a], rows, cols, got[d]); });
  const orvane::Alpha rule = alpha_case(alpha);
  const bool plain = flag.kind() == FlagArg::Plain;
  std::string notices;
  if (!sum && got[d] == got[a])
    notices = kSameNotice;
  else if (flag.kind() == FlagArg::Invalid)
    notices = kFlagNotice;
  else if (sum && plain)
    orvane::vsum_plain(rule, alpha, want[a], want[d], count);
  else if (sum)
    orvane::msum_transposed_plain(rule, alpha, want[a], extent(rows), extent(cols), want[d]);
  else if (plain)
    orvane::vcpy_plain(rule, alpha, want[a], want[d], count);
  else
    orvane::mcpy_transposed_plain(rule, alpha, want[a], extent(rows), extent(cols), want[d]);
  check.expect_notices(notices);
  check.expect_arrays(got, want, {{d, 0, count, sum ? Match::NanAsNan : copy_match(rule)}});
}

// A column stride for a block of `rows` x `cols`: tight, padded a little or
// much, too small (refused when rows > 0), any dimension, or near INT32_MAX
// where it never multiplies (one column).  Bounded so that the block's
// extent stays within kMaxElements.
std::int32_t stride(Input &in, std::int32_t rows, std::int32_t cols) {
  const std::uint8_t how = in.byte();
  const std::int64_t r = extent(rows);
  std::int64_t s;
  switch (how & 7) {
    case 0:
    case 1:
    case 2:
      s = r + (how >> 3) % 8;
      break;
    case 3:
      s = r + (how >> 3);
      break;
    case 4:
      s = r - 1 - (how >> 3) % 4;
      break;
    case 5:
      s = dim(in, kMaxSide);
      break;
    case 6:
      if (extent(cols) <= 1) return dim_or_huge(in, kMaxSide);
      s = r + 64;
      break;
    default:
      s = r + 1 + in.u16() % 512;
      break;
  }
  if (extent(cols) > 1 && s > r && s * (extent(cols) - 1) + r > kMaxElements) s = r;
  return static_cast<std::int32_t>(s);
}

// The elements a block with stride `ld` spans, when the block addresses any.
std::int64_t block_extent(std::int32_t ld, std::int32_t rows, std::int32_t cols) {
  if (extent(rows) == 0 || extent(cols) == 0) return 0;
  if (ld < rows) return area(rows, cols);  // refused: any size will do
  return std::int64_t{ld} * (cols - 1) + rows;
}

void mcpyblock(Input &in) {
  Check check("MCpyBlock", in);
  const FlagArg flag(in);
  const bool transposed = flag.kind() == FlagArg::Transposed;
  const double alpha = value(in);
  const std::int32_t rows = dim(in, kMaxSide);
  const std::int32_t cols = second_dim(in, rows, kMaxSide, kMaxElements, kFarElements);
  // The destination block is rows x cols, or cols x rows for 'T'.
  const std::int32_t dest_rows = transposed ? cols : rows;
  const std::int32_t dest_cols = transposed ? rows : cols;
  const std::int32_t lda = stride(in, rows, cols);
  const std::int32_t ldd = stride(in, dest_rows, dest_cols);
  Layout layout;
  const int a = layout.array("pdMat", block_extent(lda, rows, cols));
  const int d = place(layout, in, "pdDest", a, block_extent(ldd, dest_rows, dest_cols));
  Arrays got(layout, in), want(got);
  check.describe("MCpyBlock(%s, %s, pdMat, %d, %d, %d, pdDest, %d)", flag.describe().c_str(),
                 hex(alpha).text, lda, rows, cols, ldd);
  check.describe_layout(layout);
  check.run([&] { MCpyBlock(flag.get(), alpha, got[a], lda, rows, cols, got[d], ldd); });
  const orvane::Alpha rule = alpha_case(alpha);
  std::string notices;
  std::vector<Result> results;
  if (flag.kind() == FlagArg::Invalid) {
    notices = kFlagNotice;
  } else if (rows > lda || dest_rows > ldd) {
    notices = kDimensionNotice;
  } else {
    if (transposed)
      orvane::mcpyblock_transposed_plain(rule, alpha, want[a], lda, extent(rows), extent(cols),
                                         want[d], ldd);
    else
      orvane::mcpyblock_plain(rule, alpha, want[a], lda, extent(rows), extent(cols), want[d],
                              ldd);
    // Only the block's rows of each destination column are written.
    for (std::int64_t c = 0; c < extent(dest_cols); ++c)
      results.push_back({d, ldd * c, extent(dest_rows), copy_match(rule)});
  }
  check.expect_notices(notices);
  check.expect_arrays(got, want, results);
}

void mvmul(Input &in) {
  Check check("MVMul", in);
  const FlagArg flag(in);
  const bool transposed = flag.kind() == FlagArg::Transposed;
  const double alpha = value(in), beta = value(in);
  // Rarely more rows than a block of partial sums holds.
  const std::int32_t rows = dim(in, kMaxProductSide, 8192);
  const std::int32_t cols = second_dim(in, rows, kMaxProductSide, kMaxProductArea);
  const std::int64_t x_length = transposed ? extent(rows) : extent(cols);
  const std::int64_t y_length = transposed ? extent(cols) : extent(rows);
  // x and y apart, y at x's address (refused), or x at A's address.
  Layout layout;
  const int a = layout.array("pdMat", area(rows, cols));
  int x, y;
  switch (in.byte() % 3) {
    case 0:
      x = layout.array("pdVec", x_length);
      y = layout.array("pdDest", y_length);
      break;
    case 1:
      x = layout.array("pdVec", x_length);
      y = layout.inside("pdDest", x, 0, y_length);
      break;
    default:
      x = layout.inside("pdVec", a, 0, x_length);
      y = layout.array("pdDest", y_length);
      break;
  }
  Arrays got(layout, in), want(got);
  check.describe("MVMul(%s, %s, pdMat, %d, %d, pdVec, %s, pdDest)", flag.describe().c_str(),
                 hex(alpha).text, rows, cols, hex(beta).text);
  check.describe_layout(layout);
  check.run([&] { MVMul(flag.get(), alpha, got[a], rows, cols, got[x], beta, got[y]); });
  std::string notices;
  if (got[y] == got[x])
    notices = kSameNotice;
  else if (flag.kind() == FlagArg::Transposed)
    orvane::mvmul_transposed_plain(alpha, want[a], extent(rows), extent(cols), want[x], beta,
                                   want[y]);
  else if (flag.kind() == FlagArg::Plain)
    orvane::mvmul_plain(alpha, want[a], extent(rows), extent(cols), want[x], beta, want[y]);
  else
    notices = kFlagNotice;
  check.expect_notices(notices);
  check.expect_arrays(got, want, {{y, 0, y_length, Match::NanAsNan}});
}

void mmmul(Input &in) {
  Check check("MMMul", in);
  const FlagArg flag(in);
  const bool transposed = flag.kind() == FlagArg::Transposed;
  const double alpha = value(in), beta = value(in);
  const std::int32_t ar = dim(in, kMaxProductSide);
  const std::int32_t ac = second_dim(in, ar, kMaxProductSide, kMaxProductArea);
  const std::int64_t both = at_least_1(extent(ar)) * at_least_1(extent(ac));
  const std::int32_t bc =
      dim(in, std::min({kMaxProductSide, kMaxProductWork / both,
                        kMaxProductArea / at_least_1(std::max(extent(ar), extent(ac)))}));
  // 'N': B is ac x bc, C ar x bc.  'T': B is ar x bc, C ac x bc.
  const std::int64_t b_count = area(transposed ? ar : ac, bc);
  const std::int64_t c_count = area(transposed ? ac : ar, bc);
  // Apart, B at A's address (accepted: A^T A), C at A's or B's (refused).
  Layout layout;
  const int a = layout.array("pdMatA", area(ar, ac));
  int b, c;
  switch (in.byte() % 4) {
    case 0:
      b = layout.array("pdMatB", b_count);
      c = layout.array("pdDest", c_count);
      break;
    case 1:
      b = layout.inside("pdMatB", a, 0, b_count);
      c = layout.array("pdDest", c_count);
      break;
    case 2:
      b = layout.array("pdMatB", b_count);
      c = layout.inside("pdDest", a, 0, c_count);
      break;
    default:
      b = layout.array("pdMatB", b_count);
      c = layout.inside("pdDest", b, 0, c_count);
      break;
  }
  Arrays got(layout, in), want(got);
  check.describe("MMMul(%s, %s, pdMatA, %d, %d, pdMatB, %d, %s, pdDest)",
                 flag.describe().c_str(), hex(alpha).text, ar, ac, bc, hex(beta).text);
  check.describe_layout(layout);
  check.run([&] { MMMul(flag.get(), alpha, got[a], ar, ac, got[b], bc, beta, got[c]); });
  std::string notices;
  if (got[c] == got[a] || got[c] == got[b]) {
    notices = kSameNotice;
  } else if (flag.kind() == FlagArg::Transposed) {
    orvane::mmmul_transposed_plain(alpha, want[a], extent(ar), extent(ac), want[b], extent(bc),
                                   beta, want[c]);
  } else if (flag.kind() == FlagArg::Plain) {
    std::vector<double> tmp(static_cast<std::size_t>(extent(ar)));
    orvane::mmmul_plain(alpha, want[a], extent(ar), extent(ac), want[b], extent(bc), beta,
                        want[c], tmp.data());
  } else {
    notices = kFlagNotice;
  }
  check.expect_notices(notices);
  check.expect_arrays(got, want, {{c, 0, c_count, Match::NanAsNan}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using Routine = void (*)(Input &);
  static const Routine kRoutines[] = {
      mini,      [](Input &in) { whole(in, false); }, mcpyblock, [](Input &in) { whole(in, true); },
      mvmul,     mmmul};
  Input in(data, size);
  kRoutines[in.byte() % (sizeof kRoutines / sizeof kRoutines[0])](in);
  return 0;
}
