#include <cmath>

#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "frame/workspace.h"
#include "kernels/cpu.h"
#include "kernels/stream.h"
#include "solve/lsolve_blocked.h"
#include "solve_plain.h"
#include "solve_system.h"
#include "vector/vector_plain.h"

namespace orvane {

bool lsolve_plain(double *w, std::int64_t n, std::int32_t *ord, double *b,
                  double *u, double *x) {
  auto W = [w, n](std::int64_t r, std::int64_t c) -> double & {
    return w[r + n * c];
  };
  for (std::int64_t c = 0; c < n; ++c) ord[c] = static_cast<std::int32_t>(c);

  for (std::int64_t k = 0; k + 1 < n; ++k) {
    // The pivot is searched along row k.
    const std::int64_t p = pivot_in_row(&W(k, k), n, n - k);
    if (p < 0) return false;
    if (p > 0) exchange_columns(Path::Plain, w, n, ord, k, k + p);
    // The pivot row divided once by the pivot, its largest entry, so that
    // every factor of the update is at most 1 in magnitude.  W's pivot row
    // itself stays as it is for the back substitution.
    const double pivot = W(k, k);
    for (std::int64_t j = k + 1; j < n; ++j) u[j] = W(k, j) / pivot;
    const double ub = b[k] / pivot;
    // A row whose entry under the pivot is 0.0 or NaN is left as it is,
    // with its b[i].
    for (std::int64_t i = k + 1; i < n; ++i) {
      const double xi = W(i, k);
      if (same_or_unordered(xi, 0.0)) continue;
      for (std::int64_t j = k + 1; j < n; ++j) W(i, j) = W(i, j) - xi * u[j];
      b[i] = b[i] - xi * ub;
    }
  }
  return substitute_back(w, n, ord, b, x);
}

std::int64_t pivot_in_row(const double *r, std::int64_t stride, std::int64_t count) {
  // Strictly greater: of equal magnitudes the leftmost stays, and a NaN
  // never compares greater.
  double t = 0.0;
  std::int64_t cL = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    const double a = std::fabs(r[stride * i]);
    if (a > t) {
      t = a;
      cL = i;
    }
  }
  return same_or_unordered(t, 0.0) ? -1 : cL;
}

void exchange_columns(Path path, double *w, std::int64_t n, std::int32_t *ord,
                      std::int64_t k, std::int64_t cL) {
  const std::int32_t o = ord[k];
  ord[k] = ord[cL];
  ord[cL] = o;
  double *x = w + n * k, *y = w + n * cL;
  if (path == Path::Plain)
    vswap_plain(x, y, n);
  else
    ORVANE_ON_PATH(path, swap_elements(x, y, n));
}

bool substitute_back(const double *w, std::int64_t n, const std::int32_t *ord,
                     double *b, double *x) {
  auto W = [w, n](std::int64_t r, std::int64_t c) { return w[r + n * c]; };
  if (same_or_unordered(W(n - 1, n - 1), 0.0)) return false;
  // In place: b[j] for j > i already holds the solution.
  for (std::int64_t i = n - 1; i >= 0; --i) {
    double s = 0.0;
    for (std::int64_t j = i + 1; j < n; ++j) s = W(i, j) * b[j] + s;
    b[i] = (b[i] - s) / W(i, i);
  }
  for (std::int64_t c = 0; c < n; ++c) copy_bits(&x[ord[c]], &b[c]);
  return true;
}

namespace {

// The plain loop, or its blocked form where the kernel path has tiles and
// the system is large enough to pay for packing; without its work block
// the plain loop, which gives the same bits.
bool eliminate(std::int64_t n, double *w, std::int32_t *ord, double *b, double *u,
               double *x) {
  const Path path = kernel_path();
  if (path != Path::Plain && n >= kBlockedMinOrder) {
    const EliminationBlocking shape = elimination_blocking(path, n);
    const WorkArray<double> work(elimination_work_doubles(path, n, shape));
    if (work) return lsolve_blocked(path, shape, w, n, ord, b, x, work.get());
  }
  return lsolve_plain(w, n, ord, b, u, x);
}

}  // namespace

Solve solve_system(const char *pcFlag, const double *pdMatA, std::int32_t wDim,
                   double *pdDest) {
  if (wDim <= 0) return Solve::Nothing;
  // The flag before any work array, so that a bad flag is named as such
  // whatever wDim asks for.
  if (read_flag(pcFlag) == Flag::Invalid) return Solve::BadFlag;
  const std::int64_t n = wDim;
  // The matrix first: it is by far the largest, and a request that cannot
  // be met is then refused before anything else is asked for.
  WorkArray<double> pdMatW(count_of(wDim, wDim));
  if (!pdMatW) return Solve::NoMemory;
  WorkArray<std::int32_t> piOrd(n);
  WorkArray<double> pdTmp(n);
  WorkArray<double> pdRow(n);  // the pivot row divided by its pivot
  if (!piOrd || !pdTmp || !pdRow) return Solve::NoMemory;
  // The copy reads pdMatA completely before pdDest is read, so a pdDest
  // inside pdMatA does not change the system being solved.
  MCpy(pcFlag, 1.0, pdMatA, wDim, wDim, pdMatW.get());
  // The right-hand side is transformed in a copy, so that a refusal leaves
  // pdDest as the caller passed it.
  vcpy_plain(Alpha::Unit, 1.0, pdDest, pdTmp.get(), n);
  if (!eliminate(n, pdMatW.get(), piOrd.get(), pdTmp.get(), pdRow.get(), pdDest))
    return Solve::Singular;
  return Solve::Solved;
}

void report_solve(Solve outcome) {
  switch (outcome) {
    case Solve::Singular:
      MsgErrore(ErrSingular);
      break;
    case Solve::BadFlag:
      MsgErrore(ErrFlag);
      break;
    case Solve::NoMemory:
      report_no_work_memory();
      break;
    case Solve::Solved:
    case Solve::Nothing:
      break;
  }
}

}  // namespace orvane

using namespace orvane;

// solve_system has released every work array when it returns, so the
// notice is shown with nothing held.
void ORVANE_CALL LSolve(const char *pcFlag, const double *pdMatA, int32_t wDim,
                        double *pdDest) {
  report_solve(solve_system(pcFlag, pdMatA, wDim, pdDest));
}
