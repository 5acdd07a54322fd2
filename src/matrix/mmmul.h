// MMMul between its checks and its loops: the choice between the blocked
// kernels of the kernel path and the plain loops of matrix_plain.h, which
// give the same bits.
#ifndef ORVANE_MATRIX_MMMUL_H
#define ORVANE_MATRIX_MMMUL_H

#include <cstdint>

#include "kernels/gemm.h"

namespace orvane {

// One product as MMMul was asked for it, dimensions as element counts:
// dest = alpha * A * B [+ beta * dest] with A (ar x ac) and B (ac x bc), or
// with A's transpose and B (ar x bc).
struct MMMulRequest {
  bool transposed;
  double alpha;
  const double *a;
  std::int64_t ar, ac;
  const double *b;
  std::int64_t bc;
  double beta;
  double *dest;
  double *tmp;  // the scratch column of the untransposed form (ar doubles)
};

// Whether the blocked kernels of `path` beat the plain loop for a product
// of m x n elements summed over k (measured on Zen 3 with the routine's own
// work memory).  Tiny products cost more in packing and in the work memory
// than the tiles win (LPolyFit's normal equations are far below).  The
// plain form walks short columns slowly, so it gives way early unless the
// destination is tiny; the transposed form's dot products stay fast while
// the tiles would be mostly padding.
bool packing_pays(Path path, bool transposed, std::int64_t m, std::int64_t n, std::int64_t k);

// Runs `r` on `path`: the blocked kernels, with their work memory, when the
// path has them, packing pays and dest shares no element with A or B (the
// plain loops' order then decides the result); the plain loops otherwise,
// also when the heap refuses the work memory, silently and with the same
// bits.  `blocking` is default_blocking(path) but for tests, which shrink
// it to cross every block edge cheaply.
void mmmul_on_path(Path path, const Blocking &blocking, const MMMulRequest &r);

}  // namespace orvane

#endif
