#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "frame/workspace.h"
#include "kernels/path_table.h"
#include "reference/solve.h"
#include "reference/vector.h"
#include "solve/lsolve_blocked.h"
#include "solve/lsolve_steps.h"
#include "solve_system.h"

namespace orvane {

namespace {

// How a system is eliminated: the plain loop, its steps through the set's
// kernels, or the blocked form; each gives the plain loop's bits.
enum class Elimination { Plain, Steps, Blocked };

Elimination form_for(const Kernels &k, std::int64_t n) {
  if (k.plain() || n < k.tuning->steps_min_order) return Elimination::Plain;
  return n < k.tuning->blocked_min_order ? Elimination::Steps : Elimination::Blocked;
}

}  // namespace

Solve solve_system(const char *pcFlag, const double *pdMatA, std::int32_t wDim,
                   double *pdDest) {
  if (wDim <= 0) return Solve::Nothing;
  // The flag before any work array, so that a bad flag is named as such
  // whatever wDim asks for.
  if (read_flag(pcFlag) == Flag::Invalid) return Solve::BadFlag;
  const std::int64_t n = wDim;
  const Kernels k = kernels();
  const Elimination form = form_for(k, n);
  const EliminationBlocking shape =
      form == Elimination::Blocked ? elimination_blocking(k, n) : EliminationBlocking{0, 0};
  // Every work array in one block: the working matrix, the right-hand side
  // as the elimination transforms it, three rows of scratch (the pivot
  // row, and the divided pivot rows of two steps), the column order and the
  // blocked form's packed factors.
  WorkLayout layout;
  const std::int64_t w_at = layout.add<double>(count_of(wDim, wDim));
  const std::int64_t b_at = layout.add<double>(n);
  const std::int64_t row_at = layout.add<double>(n);
  const std::int64_t u_at = layout.add<double>(2 * n);
  const std::int64_t ord_at = layout.add<std::int32_t>(n);
  const std::int64_t packed =
      form == Elimination::Blocked ? elimination_work_doubles(*k.set, n, shape) : 0;
  const std::int64_t packed_at = layout.add<double>(packed);
  const WorkBlock work(layout);
  if (!work) return Solve::NoMemory;
  double *pdMatW = work.at<double>(w_at), *pdTmp = work.at<double>(b_at);
  double *row = work.at<double>(row_at), *u = work.at<double>(u_at);
  std::int32_t *piOrd = work.at<std::int32_t>(ord_at);
  // The copy reads pdMatA completely before pdDest is read, so a pdDest
  // inside pdMatA does not change the system being solved.
  MCpy(pcFlag, 1.0, pdMatA, wDim, wDim, pdMatW);
  // The right-hand side is transformed in a copy, so that a refusal leaves
  // pdDest as the caller passed it.
  vcpy_plain(Alpha::Unit, 1.0, pdDest, pdTmp, n);
  bool solved = false;
  switch (form) {
    case Elimination::Plain:
      solved = lsolve_plain(pdMatW, n, piOrd, pdTmp, u, pdDest);
      break;
    case Elimination::Steps:
      solved = lsolve_steps(*k.set, pdMatW, n, piOrd, pdTmp, row, u, pdDest);
      break;
    case Elimination::Blocked:
      solved = lsolve_blocked(*k.set, shape, pdMatW, n, piOrd, pdTmp, pdDest,
                              work.at<double>(packed_at));
      break;
  }
  return solved ? Solve::Solved : Solve::Singular;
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
