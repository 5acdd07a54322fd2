#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "frame/workspace.h"
#include "kernels/path_table.h"
#include "reference/solve.h"
#include "reference/vector.h"
#include "solve/lsolve_blocked.h"
#include "solve_system.h"

namespace orvane {

namespace {

// The plain loop, or its blocked form where the kernel path has tiles and
// the system is large enough to pay for packing; without its work block
// the plain loop, which gives the same bits.
bool eliminate(std::int64_t n, double *w, std::int32_t *ord, double *b, double *u,
               double *x) {
  const Kernels k = kernels();
  if (!k.plain() && n >= k.tuning->blocked_min_order) {
    const EliminationBlocking shape = elimination_blocking(k, n);
    const WorkArray<double> work(elimination_work_doubles(*k.set, n, shape));
    if (work) return lsolve_blocked(*k.set, shape, w, n, ord, b, x, work.get());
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
