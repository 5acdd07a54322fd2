// The solver and the polynomial routines against their plain loops:
// LSolve, LPolyFit and VPolyVal.  LSolve reads its flag first, solves on a
// copy and writes pdDest only when it solved; LPolyFit decides too few
// points before any work and writes pdPoly only with a fit.
#include <algorithm>

#include "ORVANE.h"
#include "fuzz_support.h"
#include "reference/matrix.h"
#include "reference/solve.h"
#include "reference/vector.h"

using namespace orvane_fuzz;

namespace {

constexpr std::int64_t kMaxOrder = 320;
constexpr std::int64_t kMaxPoints = 600;
constexpr std::int32_t kMaxDegree = 40;
constexpr std::int64_t kMaxPowers = 1 << 15;  // pow calls of one VPolyVal

const std::string kFlagNotice = notice_line("Only 'T' or 'N' flag allowed !");
const std::string kDegreeNotice =
    notice_line("Polynomial degree too large with this number of data !");
const std::string kSingularNotice = notice_line("Matrix is singular or bad scaled !");
const std::string kMemoryNotice = notice_line("Not enough memory for the work arrays !");

// The solve of A x = b on a copy of A and b: x receives the solution only
// when there is one.
bool solve(double *a, std::int64_t n, const double *b, double *x) {
  std::vector<double> bt(b, b + n), u(static_cast<std::size_t>(n));
  std::vector<std::int32_t> ord(static_cast<std::size_t>(n));
  return orvane::lsolve_plain(a, n, ord.data(), bt.data(), u.data(), x);
}

void lsolve(Input &in) {
  Check check("LSolve", in);
  const FlagArg flag(in);
  // An order whose n * n work array cannot exist must be refused before
  // anything is read: its arrays here hold no element at all.
  const std::int32_t n = dim_or_huge(in, kMaxOrder);
  const bool huge = extent(n) > kMaxOrder;
  Layout layout;
  const int a = layout.array("pdMatA", huge ? 0 : area(n, n));
  const int b = place(layout, in, "pdDest", a, huge ? 0 : extent(n));
  Arrays got(layout, in), want(got);
  check.describe("LSolve(%s, pdMatA, %d, pdDest)", flag.describe().c_str(), n);
  check.describe_layout(layout);
  check.run([&] { LSolve(flag.get(), got[a], n, got[b]); });
  std::string notices;
  if (n <= 0) {
    // Nothing to solve, nothing shown.
  } else if (flag.kind() == FlagArg::Invalid) {
    notices = kFlagNotice;
  } else if (huge) {
    notices = kMemoryNotice;
  } else {
    const std::int64_t count = area(n, n);
    std::vector<double> w(static_cast<std::size_t>(count));
    if (flag.kind() == FlagArg::Plain)
      orvane::vcpy_plain(orvane::Alpha::Unit, 1.0, want[a], w.data(), count);
    else
      orvane::mcpy_transposed_plain(orvane::Alpha::Unit, 1.0, want[a], n, n, w.data());
    if (!solve(w.data(), n, want[b], want[b])) notices = kSingularNotice;
  }
  check.expect_notices(notices);
  check.expect_arrays(got, want, {{b, 0, got.length(b), Match::NanAsNan}});
}

void lpolyfit(Input &in) {
  Check check("LPolyFit", in);
  const std::int32_t points = dim(in, kMaxPoints);
  // Around the edges (interpolation at points - 1, too few points beyond),
  // or any degree, up to near INT32_MAX; a fit is kept within kMaxDegree.
  const std::uint8_t how = in.byte();
  std::int32_t degree = how < 0x40 ? static_cast<std::int32_t>(extent(points) - 2 + (how & 3))
                                   : dim_or_huge(in, kMaxDegree);
  if (degree > kMaxDegree && std::int64_t{degree} + 1 <= extent(points)) degree = kMaxDegree;
  const std::int64_t n = std::int64_t{degree} + 1;
  const std::int64_t rows = extent(points);
  Layout layout;
  const int t = layout.array("pdTempi", rows);
  const int v = place(layout, in, "pdVal", t, rows);
  const int base = in.byte() & 1 ? t : v;
  const int p = place(layout, in, "pdPoly", base, degree < 0 ? 0 : std::min<std::int64_t>(n, 64));
  Arrays got(layout, in), want(got);
  check.describe("LPolyFit(pdTempi, pdVal, %d, pdPoly, %d)", points, degree);
  check.describe_layout(layout);
  check.run([&] { LPolyFit(got[t], got[v], points, got[p], degree); });
  std::string notices;
  if (degree < 0) {
    // Nothing asked for.
  } else if (rows < n) {
    notices = kDegreeNotice;
  } else {
    // The matrix of powers, then interpolation or the normal equations.
    std::vector<double> powers(static_cast<std::size_t>(rows * n));
    orvane::polyfit_powers_plain(want[t], rows, degree, powers.data());
    std::vector<double> w(static_cast<std::size_t>(n * n)), rhs(static_cast<std::size_t>(n));
    if (rows == n) {
      w = powers;
      std::copy(want[v], want[v] + n, rhs.begin());
    } else {
      orvane::mmmul_transposed_plain(1.0, powers.data(), rows, n, powers.data(), n, 0.0,
                                     w.data());
      orvane::mvmul_transposed_plain(1.0, powers.data(), rows, n, want[v], 0.0, rhs.data());
    }
    std::vector<double> x(static_cast<std::size_t>(n));
    if (solve(w.data(), n, rhs.data(), x.data()))
      std::copy(x.begin(), x.end(), want[p]);
    else
      notices = kSingularNotice;
  }
  check.expect_notices(notices);
  check.expect_arrays(got, want, {{p, 0, got.length(p), Match::NanAsNan}});
}

void vpolyval(Input &in) {
  Check check("VPolyVal", in);
  const std::int32_t points = dim(in, 2048);
  // With no point the coefficients are never read, so any degree will do.
  const std::int32_t degree =
      extent(points) == 0 ? dim_or_huge(in, kMaxDegree)
                          : dim(in, std::min<std::int64_t>(kMaxDegree,
                                                           kMaxPowers / extent(points)));
  Layout layout;
  const int c = layout.array("pdPoly", degree < 0 || degree > kMaxDegree ? 0 : degree + 1);
  const int t = layout.array("pdTempi", extent(points));
  // The values may replace the abscissae, or lie in their allocation; they
  // must not overlap the coefficients.
  const int v = place(layout, in, "pdValori", t, extent(points));
  Arrays got(layout, in), want(got);
  check.describe("VPolyVal(pdPoly, %d, pdTempi, %d, pdValori)", degree, points);
  check.describe_layout(layout);
  check.run([&] { VPolyVal(got[c], degree, got[t], points, got[v]); });
  if (degree >= 0) orvane::vpolyval_plain(want[c], degree, want[t], extent(points), want[v]);
  check.expect_notices("");
  check.expect_arrays(got, want, {{v, 0, extent(points), Match::NanAsNan}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using Routine = void (*)(Input &);
  static const Routine kRoutines[] = {lsolve, lpolyfit, vpolyval};
  Input in(data, size);
  kRoutines[in.byte() % (sizeof kRoutines / sizeof kRoutines[0])](in);
  return 0;
}
