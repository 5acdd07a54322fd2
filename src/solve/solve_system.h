// The solve behind LSolve, shared with LPolyFit, which must know whether it
// succeeded: LSolve itself returns nothing.
#ifndef ORVANE_SOLVE_SYSTEM_H
#define ORVANE_SOLVE_SYSTEM_H

#include <cstdint>

// LSolve's whole behaviour, notices included; true when pdDest received the
// solution, false when the request was refused (pdDest then as it was).
bool solve_system(char *pcFlag, double *pdMatA, std::int32_t wDim,
                  double *pdDest);

#endif
