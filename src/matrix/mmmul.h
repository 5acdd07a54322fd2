// MMMul between its checks and its loops: the choice between the blocked
// kernels of the kernel path and the plain loops of reference/matrix.h, which
// give the same bits.
#ifndef ORVANE_MATRIX_MMMUL_H
#define ORVANE_MATRIX_MMMUL_H

#include <cstdint>

#include "frame/workspace.h"
#include "kernels/gemm.h"
#include "kernels/path_table.h"
#include "reference/matrix.h"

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

// Whether a product of m x n elements summed over k runs on the set's
// direct product (kernels/gemm.h) rather than packed: small ones, whose
// operands stay in L1 and L2 unpacked, lose more to packing and blocking
// than their tiles win from them.
inline bool takes_direct(const Kernels &kn, std::int64_t m, std::int64_t n, std::int64_t k) {
  return kn.set->direct != nullptr && k <= kn.tuning->direct_max_steps &&
         k <= kDirectMaxSteps && m * n <= kn.tuning->direct_max_elements;
}

// Whether the blocked kernels beat the plain loop for a product of m x n
// elements summed over k (the tuning's crossovers, measured with the
// routine's own work memory).  Tiny products cost more in packing and in
// the work memory than the tiles win (LPolyFit's normal equations are far
// below).  The plain form walks short columns slowly, so it gives way
// early unless the destination is tiny; the transposed form's dot products
// stay fast while the tiles would be mostly padding.
inline bool packing_pays(const Kernels &kn, bool transposed, std::int64_t m, std::int64_t n,
                         std::int64_t k) {
  // Tiny products, LPolyFit's among them, are told apart first and without
  // a division: m * n stays far inside 64 bits for any count_of()
  // dimensions, and m * n * k is formed only when both factors are small.
  // The direct product packs at most a panel of A's rows, so a transposed
  // A costs it little more than an untransposed one.
  const Tuning &t = *kn.tuning;
  const bool direct = takes_direct(kn, m, n, k);
  const std::int64_t mn = m * n;
  const std::int64_t least = transposed && !direct ? t.product_least_transposed : t.product_least;
  if (kn.plain() || mn == 0 || k == 0) return false;
  if (mn < least && k < least && mn * k < least) return false;
  if (!transposed || direct) return mn >= t.product_plain_elements;
  const std::int64_t mr = kn.set->tile_rows, nr = kn.set->tile_cols;
  const std::int64_t tiled = (m + mr - 1) / mr * mr * ((n + nr - 1) / nr * nr);
  return mn >= (tiled + 3) / 4;
}

// The plain loop of `r`'s form, which states its result.
inline void mmmul_plain_loop(const MMMulRequest &r) {
  if (r.transposed)
    mmmul_transposed_plain(r.alpha, r.a, r.ar, r.ac, r.b, r.bc, r.beta, r.dest);
  else
    mmmul_plain(r.alpha, r.a, r.ar, r.ac, r.b, r.bc, r.beta, r.dest, r.tmp);
}

// The product on the blocked kernels of `kn`, with their work memory; the
// plain loop where dest shares an element with A or B (the plain loop's
// order then decides the result) or where the heap refuses the work
// memory, silently and with the same bits.  A null `blocking` is
// default_blocking(kn); tests shrink it to cross every block edge cheaply.
void mmmul_packed(const Kernels &kn, const Blocking *blocking, MMMulRequest r);

// Runs `r` on `kn`: packed where packing pays, else the plain loop.
// Inline, so that a tiny product goes from the routine's checks to its
// plain loop without building anything on the way.
inline void mmmul_on_path(const Kernels &kn, const Blocking *blocking, const MMMulRequest &r) {
  const std::int64_t m = r.transposed ? r.ac : r.ar, k = r.transposed ? r.ar : r.ac;
  if (packing_pays(kn, r.transposed, m, r.bc, k))
    mmmul_packed(kn, blocking, r);
  else
    mmmul_plain_loop(r);
}

// The untransposed product with its scratch column already requested: when
// the heap refused it, reports that and writes nothing.  Separate from the
// exported routine so that the refusal can be exercised without exhausting
// the heap.
void mmmul_with_scratch(double alpha, const double *a, std::int64_t rows,
                        std::int64_t inner, const double *b, std::int64_t cols,
                        double beta, double *dest,
                        const WorkArray<double> &tmp);

}  // namespace orvane

#endif
