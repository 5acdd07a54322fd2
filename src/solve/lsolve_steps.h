// LSolve's elimination step by step through a kernel set: the plain loop's
// steps, two at a time, each on whole registers of rows.
#ifndef ORVANE_SOLVE_LSOLVE_STEPS_H
#define ORVANE_SOLVE_LSOLVE_STEPS_H

#include <cstdint>
#include <utility>

#include "kernels/path_table.h"

namespace orvane {

// lsolve_plain's contract and result, bit for bit, refusals included.
// `row` is n doubles of scratch, `u` 2n.
bool lsolve_steps(const KernelSet &set, double *w, std::int64_t n, std::int32_t *ord, double *b,
                  double *row, double *u, double *x);

// Columns k and cL of w (all n rows), byte for byte by the set's swap
// kernel, and their entries of ord.
inline void exchange_columns(const KernelSet &set, double *w, std::int64_t n, std::int32_t *ord,
                             std::int64_t k, std::int64_t cL) {
  std::swap(ord[k], ord[cL]);
  set.stream.swap_elements(w + n * k, w + n * cL, n);
}

}  // namespace orvane

#endif
