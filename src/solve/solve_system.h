// The solve behind LSolve, shared with LPolyFit.  It reports nothing
// itself: each caller first releases the work arrays it holds and then
// shows the notice, so that no memory is held while a notice waits for the
// user (a thread cancelled there would never release it).
#ifndef ORVANE_SOLVE_SYSTEM_H
#define ORVANE_SOLVE_SYSTEM_H

#include <cstdint>

namespace orvane {

enum class Solve { Solved, Singular, BadFlag, NoMemory, Nothing };

// LSolve's work without its notices: Solved when pdDest received the
// solution; otherwise pdDest is as it was.  Nothing for wDim <= 0.
Solve solve_system(const char *pcFlag, const double *pdMatA, std::int32_t wDim,
                   double *pdDest);

// Shows the notice of a refused solve (none for Solved and Nothing).
void report_solve(Solve outcome);

}  // namespace orvane

#endif
