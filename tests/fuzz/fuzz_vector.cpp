// The vector routines against their plain loops: VIni, VCpy, VSwap, VSum,
// VSin, VCos, VProd, VNorm1, VNormMax and VProdT.  None of them refuses
// anything, so every call must show no notice.  They accept any overlap:
// the result is that of the ascending loop.
#include "ORVANE.h"
#include "fuzz_support.h"
#include "kernels/path_table.h"
#include "reference/vector.h"

using namespace orvane_fuzz;

namespace {

constexpr std::int64_t kMaxLength = 1 << 13;
// Rarely, lengths up to this, for the paths of very long vectors.
const std::int64_t kFarLength = 2 * orvane::kernels().tuning->stream_from;
constexpr std::int64_t kMaxOuter = 1 << 16;  // elements of VProdT's result
// Rarely, results up to this, for the outer products written past the caches.
const std::int64_t kFarOuter = 2 * orvane::kernels().tuning->stream_from;

void vini(Input &in) {
  Check check("VIni", in);
  const std::int32_t n = dim(in, kMaxLength, kFarLength);
  const double first = value(in);
  const double last = in.byte() & 1 ? first : value(in);
  Layout layout;
  const int v = layout.array("pdVet", extent(n));
  Arrays got(layout, in), want(got);
  check.describe("VIni(pdVet, %d, %s, %s)", n, hex(first).text, hex(last).text);
  check.describe_layout(layout);
  check.run([&] { VIni(got[v], n, first, last); });
  orvane::vini_plain(want[v], extent(n), first, last);
  check.expect_notices("");
  // Equal end points copy the bytes of wFirst; otherwise each is computed.
  const Match match = equal_or_unordered(first, last) ? Match::Exact : Match::NanAsNan;
  check.expect_arrays(got, want, {{v, 0, extent(n), match}});
}

// The two-operand element-wise routines: x is read, y written (VSwap
// writes both).
enum class Pair { Cpy, Swap, Sum, Sin, Cos };

void pair(Input &in, Pair which) {
  static const char *const kNames[] = {"VCpy", "VSwap", "VSum", "VSin", "VCos"};
  Check check(kNames[static_cast<int>(which)], in);
  const std::int32_t n = dim(in, kMaxLength, kFarLength);
  const double alpha = value(in);
  Layout layout;
  const int x = layout.array("x", extent(n));
  const int y = place(layout, in, "y", x, extent(n));
  Arrays got(layout, in), want(got);
  check.describe_layout(layout);
  const std::int64_t count = extent(n);
  const orvane::Alpha alpha_rule = alpha_case(alpha);
  Match match = Match::NanAsNan;
  switch (which) {
    case Pair::Cpy:
      check.describe("VCpy(%s, x, y, %d)", hex(alpha).text, n);
      check.run([&] { VCpy(alpha, got[x], got[y], n); });
      orvane::vcpy_plain(alpha_rule, alpha, want[x], want[y], count);
      match = copy_match(alpha_rule);
      break;
    case Pair::Swap:
      check.describe("VSwap(x, y, %d)", n);
      check.run([&] { VSwap(got[x], got[y], n); });
      orvane::vswap_plain(want[x], want[y], count);
      match = Match::Exact;
      break;
    case Pair::Sum:
      check.describe("VSum(%s, x, %d, y)", hex(alpha).text, n);
      check.run([&] { VSum(alpha, got[x], n, got[y]); });
      orvane::vsum_plain(alpha_rule, alpha, want[x], want[y], count);
      break;
    case Pair::Sin:
      check.describe("VSin(x, %d, y)", n);
      check.run([&] { VSin(got[x], n, got[y]); });
      orvane::vsin_plain(want[x], count, want[y]);
      break;
    case Pair::Cos:
      check.describe("VCos(x, %d, y)", n);
      check.run([&] { VCos(got[x], n, got[y]); });
      orvane::vcos_plain(want[x], count, want[y]);
      break;
  }
  check.expect_notices("");
  check.expect_arrays(got, want, {{x, 0, count, match}, {y, 0, count, match}});
}

// The reductions write nothing: every array must come back as it was.
enum class Reduction { Prod, Norm1, NormMax };

void reduction(Input &in, Reduction which) {
  static const char *const kNames[] = {"VProd", "VNorm1", "VNormMax"};
  Check check(kNames[static_cast<int>(which)], in);
  const std::int32_t n = dim(in, kMaxLength, kFarLength);
  Layout layout;
  const int x = layout.array("x", extent(n));
  const int y = which == Reduction::Prod ? place(layout, in, "y", x, extent(n)) : x;
  Arrays got(layout, in), want(got);
  check.describe_layout(layout);
  double result = 0.0, expected = 0.0;
  Match match = Match::NanAsNan;
  switch (which) {
    case Reduction::Prod:
      check.describe("VProd(x, y, %d)", n);
      check.run([&] { result = VProd(got[x], got[y], n); });
      expected = orvane::vprod_plain(want[x], want[y], extent(n));
      break;
    case Reduction::Norm1:
      check.describe("VNorm1(x, %d)", n);
      check.run([&] { result = VNorm1(got[x], n); });
      expected = orvane::vnorm1_plain(want[x], extent(n));
      break;
    case Reduction::NormMax:
      // A selection, not arithmetic: the element itself comes back.
      check.describe("VNormMax(x, %d)", n);
      check.run([&] { result = VNormMax(got[x], n); });
      expected = orvane::vnormmax_plain(want[x], extent(n));
      match = Match::Exact;
      break;
  }
  check.expect_notices("");
  check.expect_value(result, expected, match);
  check.expect_arrays(got, want, {});
}

void vprodt(Input &in) {
  Check check("VProdT", in);
  const double alpha = value(in);
  const std::int32_t rows = dim(in, 2048);
  const std::int64_t per_column = std::max<std::int64_t>(1, extent(rows));
  const std::int32_t cols =
      dim(in, std::min<std::int64_t>(2048, kMaxOuter / per_column), kFarOuter / per_column);
  Layout layout;
  const int a = layout.array("pdVecA", extent(rows));
  const int b = place(layout, in, "pdVecB", a, extent(cols));
  const int base = in.byte() & 1 ? a : b;
  const int m = place(layout, in, "MRes", base, area(rows, cols));
  Arrays got(layout, in), want(got);
  check.describe("VProdT(%s, pdVecA, %d, pdVecB, %d, MRes)", hex(alpha).text, rows, cols);
  check.describe_layout(layout);
  check.run([&] { VProdT(alpha, got[a], rows, got[b], cols, got[m]); });
  // Column i is VCpy(f, pdVecA, ...) with f = pdVecB[i] by the dAlpha
  // cases: a column whose factor is a unit is a copy of bytes.
  const orvane::Alpha alpha_rule = alpha_case(alpha);
  const bool overlaps = layout.shares(m);
  std::vector<Result> results;
  for (std::int64_t i = 0; i < extent(cols); ++i) {
    const double f = scaled(alpha_rule, alpha, want[b][i]);
    const orvane::Alpha column_rule = alpha_case(f);
    orvane::vcpy_plain(column_rule, f, want[a], want[m] + i * extent(rows), extent(rows));
    // Over its own operands a column may copy NaNs that an earlier column
    // computed, whose payloads are the hardware's choice.
    results.push_back({m, i * extent(rows), extent(rows),
                       overlaps ? Match::NanAsNan : copy_match(column_rule)});
  }
  check.expect_notices("");
  check.expect_arrays(got, want, results);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using Routine = void (*)(Input &);
  static const Routine kRoutines[] = {
      vini,
      [](Input &in) { pair(in, Pair::Cpy); },
      [](Input &in) { pair(in, Pair::Swap); },
      [](Input &in) { pair(in, Pair::Sum); },
      [](Input &in) { pair(in, Pair::Sin); },
      [](Input &in) { pair(in, Pair::Cos); },
      [](Input &in) { reduction(in, Reduction::Prod); },
      [](Input &in) { reduction(in, Reduction::Norm1); },
      [](Input &in) { reduction(in, Reduction::NormMax); },
      vprodt,
  };
  Input in(data, size);
  kRoutines[in.byte() % (sizeof kRoutines / sizeof kRoutines[0])](in);
  return 0;
}
