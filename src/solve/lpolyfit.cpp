#include "ORVANE.h"
#include "frame/frame.h"
#include "frame/operand.h"
#include "frame/workspace.h"
#include "reference/solve.h"
#include "solve_system.h"

using namespace orvane;

namespace {

// The fit with its work arrays; it reports nothing, so that LPolyFit can
// show a notice only once every array is released.
Solve fit_polynomial(const double *pdTempi, const double *pdVal, std::int64_t rows,
                     double *pdPoly, std::int32_t wGrado) {
  // rows >= n, so every count below fits 64 bits.
  const std::int64_t n = std::int64_t{wGrado} + 1;
  const bool interpolation = rows == n;
  // The three work arrays in one block; the normal matrix only for a
  // least-squares fit.
  WorkLayout layout;
  const std::int64_t a_at = layout.add<double>(rows * n);
  const std::int64_t v_at = layout.add<double>(n);
  const std::int64_t t_at = layout.add<double>(interpolation ? 0 : n * n);
  const WorkBlock work(layout);
  if (!work) return Solve::NoMemory;
  double *MatA = work.at<double>(a_at), *VetTmp = work.at<double>(v_at);
  polyfit_powers_plain(pdTempi, rows, wGrado, MatA);
  const std::int32_t wN = static_cast<std::int32_t>(n);
  const std::int32_t wDim = static_cast<std::int32_t>(rows);
  Solve outcome;
  if (interpolation) {
    // The ordinates are the right-hand side.
    VCpy(1.0, pdVal, VetTmp, wN);
    outcome = solve_system("N", MatA, wN, VetTmp);
  } else {
    // Least squares through the normal equations A^T A p = A^T y.
    double *MatTmp = work.at<double>(t_at);
    MMMul("T", 1.0, MatA, wDim, wN, MatA, wN, 0.0, MatTmp);
    MVMul("T", 1.0, MatA, wDim, wN, pdVal, 0.0, VetTmp);
    outcome = solve_system("N", MatTmp, wN, VetTmp);
  }
  // Only a fit reaches pdPoly; pdTempi and pdVal have been read in full, so
  // pdPoly may be either of them.
  if (outcome == Solve::Solved) VCpy(1.0, VetTmp, pdPoly, wN);
  return outcome;
}

}  // namespace

void ORVANE_CALL LPolyFit(const double *pdTempi, const double *pdVal, int32_t wDim,
                          double *pdPoly, int32_t wGrado) {
  if (wGrado < 0) return;
  // The number of coefficients, in 64 bits: wGrado + 1 may not fit a
  // dimension, and is then only ever compared with wDim.
  const std::int64_t n = std::int64_t{wGrado} + 1;
  const std::int64_t rows = count_of(wDim);
  // Too few points is decided before any work: the matrix of powers would
  // not change the outcome, and for a degree far beyond the data it could
  // be too large to acquire, which would hide the real reason.
  if (rows < n) {
    MsgErrore(ErrDegree);
    return;
  }
  report_solve(fit_polynomial(pdTempi, pdVal, rows, pdPoly, wGrado));
}
